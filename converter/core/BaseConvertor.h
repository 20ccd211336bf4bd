#pragma once
// The convertor components: non-visual objects that hold a value, its unit and the unit wanted, and keep
// the converted value current. TVykBaseConvertor is the common base; TVykTableConvertor runs a category's
// unit table; the category classes (Convertors.h) only name their unit enumeration and properties.

#include "converter/core/UnitTable.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <vector>

namespace vykset {

// Where hidden-unit flags are kept. Nothing in the converter attaches one; the interface is what the
// convertors need of it.
class TVykStoreCtrl : public QObject
{
    Q_OBJECT
public:
    enum class TStorageKind { Nowhere, Registry, IniFile, BufferedIniFile };

    using QObject::QObject;
    virtual TStorageKind StorageKind() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool ReadBool(const QString &key, bool defaultValue) = 0;
    virtual void WriteBool(const QString &key, bool value) = 0;
};

// One entry of a unit list: the display name with the unit's ordinal as its associated object.
struct TVykUnitItem
{
    QString Name;
    int Ordinal = 0;
    bool operator==(const TVykUnitItem &) const = default;
};
using TVykUnitList = QList<TVykUnitItem>;

class TVykBaseConvertor : public QObject
{
    Q_OBJECT
public:
    enum class TOperation { Insert, Remove };

    explicit TVykBaseConvertor(QObject *owner = nullptr);
    ~TVykBaseConvertor() override;

    // Published properties. NoUnits, NoHiddenUnits, ValueOut and Version accept writes and ignore them
    // (a stored layout writes the first two).
    int NoUnits() const { return GetNoUnits(); }
    void SetNoUnits(int) {}
    int NoHiddenUnits() const { return GetNoHiddenUnits(); }
    void SetNoHiddenUnits(int) {}
    Ext ValueIn() const { return fValueIn; }
    void SetValueIn(Ext value);
    Ext ValueOut() const { return fValueOut; }
    void SetValueOut(Ext) {}
    QString Version() const { return QStringLiteral("6.3.1"); }
    void SetVersion(const QString &) {}
    TVykStoreCtrl *StoreCtrl() const { return fStoreCtrl; }
    void SetStoreCtrl(TVykStoreCtrl *store);

    virtual int GetNoUnits() const;
    virtual int GetNoHiddenUnits() const;
    virtual void Recalculate();
    virtual void LoadFromStore();
    virtual void SaveToStore();

    // Unit access by ordinal, for the window, which handles every category alike.
    virtual TVykUnitList UnitList(bool returnAll) const;
    virtual int UnitsInOrdinal() const { return 0; }
    virtual void SetUnitsInOrdinal(int) {}
    virtual int UnitsOutOrdinal() const { return 0; }
    virtual void SetUnitsOutOrdinal(int) {}

    // Takes a value and both units (an ordinal below 0 keeps the unit held) and recalculates once, with
    // all three in place, when one of them changed or the last recalculation failed.
    void Assign(Ext value, int unitIn, int unitOut);

    // True while the last recalculation raised: ValueOut then does not belong to the current inputs.
    bool RecalculationFailed() const { return fFailed; }
    // Recalculates (and so raises again) when the last recalculation failed, so that an unchanged input
    // never shows the result of an earlier one as its own.
    void RecalculateIfFailed();

protected:
    // Stores the units without recalculating (an ordinal below 0 keeps the unit); true when one changed.
    virtual bool StoreUnits(int unitIn, int unitOut);
    void Notification(QObject *component, TOperation operation);
    // Runs Recalculate, noting whether it completed.
    void RunRecalculate();

    TVykStoreCtrl *fStoreCtrl = nullptr;
    Ext fValueIn = 0;
    Ext fValueOut = 0;

private:
    QMetaObject::Connection fStoreLink;
    bool fFailed = false;
};

// A convertor driven by a unit table: the value goes to the base unit along the input unit's chain and
// out along the output unit's chain, every step one 80-bit operation with the floating-point flags
// tested after it.
class TVykTableConvertor : public TVykBaseConvertor
{
    Q_OBJECT
public:
    TVykTableConvertor(QObject *owner, const TUnitTable &table, const QString &keyPrefix);

    int GetNoUnits() const override;
    int GetNoHiddenUnits() const override;
    void Recalculate() override;
    void LoadFromStore() override;
    void SaveToStore() override;

    TVykUnitList UnitList(bool returnAll) const override;
    int UnitsInOrdinal() const override { return fTypeIn; }
    void SetUnitsInOrdinal(int ordinal) override;
    int UnitsOutOrdinal() const override { return fTypeOut; }
    void SetUnitsOutOrdinal(int ordinal) override;

    void HideOrdinal(int ordinal);
    void UnHideOrdinal(int ordinal);
    void UnHideAll();

    const QString &KeyPrefix() const { return fKeyPrefix; }

protected:
    bool StoreUnits(int unitIn, int unitOut) override;

private:
    bool StoreUsable() const;

    const TUnitTable &fTable;
    QString fKeyPrefix;
    unsigned char fTypeIn = 0; // the enumerations are one byte
    unsigned char fTypeOut = 0;
    std::vector<bool> fHidden;
};

// Runs a chain like RunChain, testing the floating-point flags after every step.
Ext RunChainChecked(const TStep *steps, Ext x);

// The typed face of a category: its unit enumeration in place of ordinals.
template <typename TUnit>
class TVykConvertor : public TVykTableConvertor
{
public:
    TVykConvertor(QObject *owner, const TUnitTable &table, const QString &keyPrefix)
        : TVykTableConvertor(owner, table, keyPrefix)
    {
    }

    void Hide(TUnit unit) { HideOrdinal(static_cast<int>(unit)); }
    void UnHide(TUnit unit) { UnHideOrdinal(static_cast<int>(unit)); }

protected:
    TUnit UnitsIn() const { return static_cast<TUnit>(UnitsInOrdinal()); }
    void SetUnitsIn(TUnit unit) { SetUnitsInOrdinal(static_cast<int>(unit)); }
    TUnit UnitsOut() const { return static_cast<TUnit>(UnitsOutOrdinal()); }
    void SetUnitsOut(TUnit unit) { SetUnitsOutOrdinal(static_cast<int>(unit)); }
};

} // namespace vykset

// One category class: TVyk<Short>Convertor with the properties <Prop>UnitsIn / <Prop>UnitsOut.
#define VYK_DECLARE_CONVERTOR(Short, Prop, Enum, TableFn, Prefix)                                          \
    class TVyk##Short##Convertor : public TVykConvertor<Enum>                                             \
    {                                                                                                      \
    public:                                                                                                \
        explicit TVyk##Short##Convertor(QObject *owner = nullptr)                                          \
            : TVykConvertor<Enum>(owner, TableFn(), QStringLiteral(Prefix))                                \
        {                                                                                                  \
        }                                                                                                  \
        Enum Prop##UnitsIn() const { return UnitsIn(); }                                                   \
        void Set##Prop##UnitsIn(Enum unit) { SetUnitsIn(unit); }                                           \
        Enum Prop##UnitsOut() const { return UnitsOut(); }                                                 \
        void Set##Prop##UnitsOut(Enum unit) { SetUnitsOut(unit); }                                         \
    }
