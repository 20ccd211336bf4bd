/*
 * Holds the scheme list and loads or saves it whole through the array file helpers, with fFile
 * told of each load and consulted before each save.
 */
#include "engine/store/SchemesMemory.h"

#include "engine/encoding/DynArray.h"

namespace sprout {

bool TSproutholdSchemes::LoadFromFile(const QString &Filename)
{
    Schemes.clear();
    const bool loaded = LoadArrayFromFile(Filename, Schemes);
    fFile.Loaded(Filename, loaded);
    return loaded;
}

bool TSproutholdSchemes::SaveToFile(const QString &Filename, QString *Error) const
{
    return fFile.BeforeSave(Filename, Error) && SaveArrayToFile(Filename, Schemes, Error);
}

void TSproutholdSchemes::AddScheme(const QString &Name, const QString &FileName)
{
    DynAdd(Schemes, TSchemeItem{Name, FileName});
}

bool TSproutholdSchemes::DeleteScheme(uint32_t SchemeInde)
{
    // The unsigned index is widened to qsizetype, and DynDelete's result is returned as is.
    return DynDelete(Schemes, qsizetype(SchemeInde));
}

} // namespace sprout
