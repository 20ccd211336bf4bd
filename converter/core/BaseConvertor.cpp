/*
 * Each convertor keeps an input value and re-runs Recalculate whenever the value or a unit
 * changes. RunRecalculate raises fFailed for the length of the call, so a Recalculate that leaves
 * by an exception keeps it up, and RecalculateIfFailed or Assign tries again. The table convertor
 * sends the value through its input unit's ToBase chain and then its output unit's FromBase chain,
 * and RunChainChecked tests the floating-point flags after each step. A store control, watched
 * through its destroyed signal, holds one hidden flag per unit under fKeyPrefix plus the unit's
 * ordinal.
 */
#include "converter/core/BaseConvertor.h"

#include "converter/core/MathErrors.h"

namespace vykset {

// ---- TVykBaseConvertor ----

TVykBaseConvertor::TVykBaseConvertor(QObject *owner) : QObject(owner) {}

TVykBaseConvertor::~TVykBaseConvertor()
{
    if (fStoreCtrl)
        QObject::disconnect(fStoreLink);
}

void TVykBaseConvertor::SetValueIn(Ext value)
{
    // Equal or unordered (a NaN on either side): nothing to do.
    if (!(value < fValueIn || value > fValueIn))
        return;
    fValueIn = value;
    RunRecalculate();
}

void TVykBaseConvertor::Assign(Ext value, int unitIn, int unitOut)
{
    // Uses < and > rather than !=, so a NaN on either side counts as unchanged and is not stored.
    bool changed = value < fValueIn || value > fValueIn;
    if (changed)
        fValueIn = value;
    if (StoreUnits(unitIn, unitOut))
        changed = true;
    // fFailed forces a retry even when neither the value nor the units changed.
    if (changed || fFailed)
        RunRecalculate();
}

// The base has no units, so only a change of value makes Assign recalculate.
bool TVykBaseConvertor::StoreUnits(int, int) { return false; }

void TVykBaseConvertor::SetStoreCtrl(TVykStoreCtrl *store)
{
    if (store == fStoreCtrl)
        return;
    if (fStoreCtrl)
        QObject::disconnect(fStoreLink);
    fStoreCtrl = store;
    if (fStoreCtrl) {
        // With this as the context object, the connection also ends when the convertor is
        // destroyed, so the lambda never runs on a dead convertor.
        fStoreLink = connect(fStoreCtrl, &QObject::destroyed, this,
                             [this](QObject *gone) { Notification(gone, TOperation::Remove); });
    }
}

void TVykBaseConvertor::Notification(QObject *component, TOperation operation)
{
    if (operation == TOperation::Remove && component == fStoreCtrl) {
        QObject::disconnect(fStoreLink);
        fStoreCtrl = nullptr;
    }
}

int TVykBaseConvertor::GetNoUnits() const { return 0; }
int TVykBaseConvertor::GetNoHiddenUnits() const { return 0; }
void TVykBaseConvertor::Recalculate() {}
void TVykBaseConvertor::LoadFromStore() {}
void TVykBaseConvertor::SaveToStore() {}
TVykUnitList TVykBaseConvertor::UnitList(bool) const { return {}; }

void TVykBaseConvertor::RunRecalculate()
{
    // Cleared only after Recalculate returns; if it throws, the flag stays set for the next retry.
    fFailed = true;
    Recalculate();
    fFailed = false;
}

void TVykBaseConvertor::RecalculateIfFailed()
{
    if (fFailed)
        RunRecalculate();
}

// ---- chains ----

namespace {
Ext RunStep(const TStep &s, Ext x)
{
    switch (s.Kind) {
    case TStepKind::Mul: return x * s.K;
    case TStepKind::Div: return x / s.K;
    case TStepKind::Add: return x + s.K;
    case TStepKind::Sub: return x - s.K;
    case TStepKind::SubFrom: return s.K - x;
    case TStepKind::DivInto: return s.K / x;
    case TStepKind::Call: return s.Fn(x);
    case TStepKind::End: break;
    }
    return x;
}
} // namespace

Ext RunChainChecked(const TStep *steps, Ext x)
{
    ClearFpFlags();
    // kMaxSteps bounds the walk, so a chain without an End marker still stops.
    for (int i = 0; i < kMaxSteps && steps[i].Kind != TStepKind::End; ++i) {
        // The volatile store pins the step before the flag test, so the test sees its flags.
        volatile Ext step = RunStep(steps[i], x);
        RaiseFpFlags();
        x = step;
    }
    return x;
}

// ---- TVykTableConvertor ----

TVykTableConvertor::TVykTableConvertor(QObject *owner, const TUnitTable &table, const QString &keyPrefix)
    : TVykBaseConvertor(owner), fTable(table), fKeyPrefix(keyPrefix), fHidden(std::size_t(table.Count), false)
{
}

int TVykTableConvertor::GetNoUnits() const { return fTable.Count; }

int TVykTableConvertor::GetNoHiddenUnits() const
{
    int n = 0;
    for (bool hidden : fHidden)
        n += hidden ? 1 : 0;
    return n;
}

void TVykTableConvertor::Recalculate()
{
    // The base unit (both chains empty) and an ordinal outside the table pass the value unchanged.
    Ext base = fValueIn;
    // An ordinal at or past Count skips its chain, so the value passes that side unchanged.
    if (fTypeIn < fTable.Count)
        base = RunChainChecked(fTable.Units[fTypeIn].ToBase, base);
    Ext out = base;
    if (fTypeOut < fTable.Count)
        out = RunChainChecked(fTable.Units[fTypeOut].FromBase, out);
    fValueOut = out;
}

TVykUnitList TVykTableConvertor::UnitList(bool returnAll) const
{
    TVykUnitList list;
    list.reserve(fTable.Count);
    for (int i = 0; i < fTable.Count; ++i) {
        if (returnAll || !fHidden[std::size_t(i)])
            list.append({QString::fromUtf16(fTable.Units[i].Name), i});
    }
    return list;
}

void TVykTableConvertor::SetUnitsInOrdinal(int ordinal)
{
    // Only the low byte of the ordinal is kept, so 300 selects unit 44.
    const auto unit = static_cast<unsigned char>(ordinal);
    if (unit == fTypeIn)
        return;
    fTypeIn = unit;
    RunRecalculate();
}

void TVykTableConvertor::SetUnitsOutOrdinal(int ordinal)
{
    const auto unit = static_cast<unsigned char>(ordinal);
    if (unit == fTypeOut)
        return;
    fTypeOut = unit;
    RunRecalculate();
}

bool TVykTableConvertor::StoreUnits(int unitIn, int unitOut)
{
    auto store = [](int ordinal, unsigned char &field) {
        const auto unit = static_cast<unsigned char>(ordinal);
        // A negative ordinal leaves that unit as it is, so Assign can change one unit and keep the
        // other.
        if (ordinal < 0 || unit == field)
            return false;
        field = unit;
        return true;
    };
    // Both calls run before they are combined, so the input and output units are each stored even
    // when the first one changed.
    const bool in = store(unitIn, fTypeIn);
    const bool out = store(unitOut, fTypeOut);
    return in || out;
}

void TVykTableConvertor::HideOrdinal(int ordinal)
{
    if (ordinal >= 0 && ordinal < fTable.Count)
        fHidden[std::size_t(ordinal)] = true;
}

void TVykTableConvertor::UnHideOrdinal(int ordinal)
{
    if (ordinal >= 0 && ordinal < fTable.Count)
        fHidden[std::size_t(ordinal)] = false;
}

void TVykTableConvertor::UnHideAll()
{
    fHidden.assign(fHidden.size(), false);
}

bool TVykTableConvertor::StoreUsable() const
{
    return fStoreCtrl && fStoreCtrl->StorageKind() != TVykStoreCtrl::TStorageKind::Nowhere;
}

namespace {
struct TStoreOpen
{
    // Close runs in the destructor, so the store is closed even when a read or write throws.
    explicit TStoreOpen(TVykStoreCtrl &store) : Store(store) { Store.Open(); }
    ~TStoreOpen() { Store.Close(); }
    TVykStoreCtrl &Store;
};
} // namespace

void TVykTableConvertor::LoadFromStore()
{
    if (!StoreUsable())
        return;
    TStoreOpen open(*fStoreCtrl);
    for (int i = 0; i < fTable.Count; ++i)
        fHidden[std::size_t(i)] = fStoreCtrl->ReadBool(fKeyPrefix + QString::number(i), false);
}

void TVykTableConvertor::SaveToStore()
{
    if (!StoreUsable())
        return;
    TStoreOpen open(*fStoreCtrl);
    for (int i = 0; i < fTable.Count; ++i)
        fStoreCtrl->WriteBool(fKeyPrefix + QString::number(i), fHidden[std::size_t(i)]);
}

} // namespace vykset
