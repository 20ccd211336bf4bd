/*
 * Implements the table view's column, band, sorting and detail-level bookkeeping, the user actions
 * the widgets call, and the text shown for cell values. Column and band setters check the index,
 * mostly skip unchanged values and then emit ColumnsChanged or BandsChanged. Each user action
 * checks that the controller belongs to this view and that the record and column are in range. It
 * then focuses the master record and the record through FocusRecord, changes the data, and only
 * then emits its signal, so listeners see the focus already moved. Sorting reaches the data
 * through InvalidateSortingTree on every controller the view governs. Display text goes through
 * FormatValue, which chooses by column kind between the date formatter with Russian names, the
 * float formatter, combo texts and a generic text.
 */
#include "platform/grid/GridModel.h"
#include "platform/base/DayCount.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace sprout {

TGridTableView::TGridTableView(const QString &name, QObject *parent)
    : QObject(parent), fName(name), fData(std::make_unique<TGridDataController>(this))
{
}

// Each side clears the other's back pointer only if it still points here, so deleting either view
// of a master-detail pair leaves no dangling link.
TGridTableView::~TGridTableView()
{
    if (fDetail && fDetail->fMasterView == this)
        fDetail->fMasterView = nullptr;
    if (fMasterView && fMasterView->fDetail == this)
        fMasterView->fDetail = nullptr;
}

// The new column also goes last in the visual order, which keeps fOrder a permutation of all data
// indexes.
int TGridTableView::AddColumn(const TGridColumn &column)
{
    fColumns.push_back(column);
    const int index = ColumnCount() - 1;
    fOrder.append(index);
    emit ColumnsChanged();
    return index;
}

void TGridTableView::SetColumn(int index, const TGridColumn &column)
{
    if (index < 0 || index >= ColumnCount())
        return;
    fColumns[size_t(index)] = column;
    emit ColumnsChanged();
}

int TGridTableView::ColumnIndexByName(const QString &name) const
{
    for (int i = 0; i < ColumnCount(); ++i)
        if (fColumns[size_t(i)].Name == name)
            return i;
    return -1;
}

void TGridTableView::SetColumnVisible(int index, bool visible)
{
    if (index < 0 || index >= ColumnCount() || fColumns[size_t(index)].Visible == visible)
        return;
    fColumns[size_t(index)].Visible = visible;
    emit ColumnsChanged();
}

void TGridTableView::SetColumnCaption(int index, const QString &caption)
{
    if (index < 0 || index >= ColumnCount() || fColumns[size_t(index)].Caption == caption)
        return;
    fColumns[size_t(index)].Caption = caption;
    emit ColumnsChanged();
}

void TGridTableView::SetColumnWidth(int index, int width)
{
    if (index < 0 || index >= ColumnCount() || width < 0 || fColumns[size_t(index)].Width == width)
        return;
    fColumns[size_t(index)].Width = width;
    emit ColumnsChanged();
}

// Example with three columns: {2,0,1} is taken, {2,0,0} is refused at the second 0 and {0,1} for
// its size; each refusal leaves fOrder unchanged and emits nothing.
void TGridTableView::SetColumnOrder(const QList<int> &order)
{
    if (order.size() != ColumnCount())
        return;
    std::vector<bool> seen(size_t(ColumnCount()), false);
    for (int i : order) {
        if (i < 0 || i >= ColumnCount() || seen[size_t(i)])
            return;
        seen[size_t(i)] = true;
    }
    if (fOrder == order)
        return;
    fOrder = order;
    emit ColumnsChanged();
}

int TGridTableView::AddBand(const QString &caption, int width)
{
    fBands.push_back(TGridBand{caption, width, true});
    emit BandsChanged();
    return BandCount() - 1;
}

void TGridTableView::SetBandWidth(int index, int width)
{
    if (index < 0 || index >= BandCount())
        return;
    fBands[size_t(index)].Width = width;
    emit BandsChanged();
}

// The previous detail loses its master link first, so a master is linked to only the detail it was
// last given.
void TGridTableView::SetDetailView(TGridTableView *detail)
{
    if (fDetail)
        fDetail->fMasterView = nullptr;
    fDetail = detail;
    if (detail)
        detail->fMasterView = this;
}

void TGridTableView::SetEmptyText(const QString &text)
{
    if (fEmptyText == text)
        return;
    fEmptyText = text;
    emit EmptyTextChanged();
}

// A pattern view (one with a master) skips its own fData and works on the master's detail
// controllers; records whose detail was never made are passed over, because ExistingDetail does
// not create one, and DetailDataController then returns the one that exists.
void TGridTableView::ForEachController(const std::function<void(TGridDataController *)> &fn)
{
    if (!fMasterView) {
        fn(fData.get());
        return;
    }
    TGridDataController *master = fMasterView->DataController();
    for (int r = 0; r < master->RecordCount(); ++r)
        if (master->ExistingDetail(r))
            fn(master->DetailDataController(r));
}

void TGridTableView::SetSorting(int column, TGridSortOrder order)
{
    // An out-of-range column and the None order both fall back to unsorted, so SetSorting(5,
    // Ascending) on a three-column view clears the sorting.
    if (column < 0 || column >= ColumnCount() || order == TGridSortOrder::None) {
        column = -1;
        order = TGridSortOrder::None;
    }
    if (column == fSortColumn && order == fSortOrder)
        return;
    fSortColumn = column;
    fSortOrder = order;
    // Each controller is told that the order changed; the rows are put in order by the
    // controllers, not here.
    ForEachController([](TGridDataController *c) { c->InvalidateSortingTree(); });
    emit SortingChanged();
}

void TGridTableView::SetRowOrderHeld(bool held)
{
    if (fRowOrderHeld == held)
        return;
    fRowOrderHeld = held;
    // Releasing the hold lets the rows kept in editing order take their sorted places; taking the
    // hold, or releasing it while unsorted, needs no re-sort.
    if (!held && fSortColumn >= 0)
        ForEachController([](TGridDataController *c) { c->InvalidateSortingTree(); });
}

QString TGridTableView::DisplayText(const TGridDataController *data, int record, int column) const
{
    if (!data || column < 0 || column >= ColumnCount())
        return QString();
    return FormatValue(fColumns[size_t(column)], data->Value(record, column));
}

std::optional<QColor> TGridTableView::CellBackground(const TGridCellInfo &info) const
{
    if (!fStyleHook)
        return std::nullopt;
    return fStyleHook(info);
}

void TGridTableView::FocusRecord(TGridDataController *data, int record)
{
    if (!data)
        return;
    // MasterRecordIndex is -1 once the master record is deleted, and the master is then given -1.
    if (TGridDataController *master = data->MasterDataController())
        master->SetFocusedRecordIndex(data->MasterRecordIndex());
    data->SetFocusedRecordIndex(record);
}

void TGridTableView::RestorePlace(TGridDataController *data, TGridDataController::TPlace place)
{
    // With no record in the place, or no records now, nothing is focused or scrolled.
    if (!data || place.Record < 0 || data->RecordCount() == 0)
        return;
    // Example: a place at record 12 with 8 records left focuses record 7.
    const int record = std::min(place.Record, data->RecordCount() - 1);
    FocusRecord(data, record);
    // Example: the record shown at row 20 with RowsBelowTop 3 gives top row 17; at row 2 the
    // result is clamped to 0.
    data->SetTopRowIndex(std::max(0, data->RowIndexOfRecord(record) - place.RowsBelowTop));
    // The detail last: shown for the first time, it may have scrolled itself already.
    if (place.DetailRecord >= 0 && data->HasDetailLevel())
        RestorePlace(data->DetailDataController(record), {place.DetailRecord, place.DetailRowsBelowTop});
}

void TGridTableView::PostEditValue(TGridDataController *data, int record, int column, const QVariant &value)
{
    // View() != this refuses a controller of another view, including the master's data handed to
    // the detail pattern view; an edit of a ReadOnly column is dropped without any signal.
    if (!data || data->View() != this || record < 0 || record >= data->RecordCount() || column < 0
        || column >= ColumnCount() || fColumns[size_t(column)].ReadOnly)
        return;
    FocusRecord(data, record);
    // The value is stored before the signals, so their handlers read the new value;
    // EditValueChanged is sent only for ImmediatePost columns, AfterPost always.
    data->SetValue(record, column, value);
    if (fColumns[size_t(column)].ImmediatePost)
        emit EditValueChanged(record, column);
    emit AfterPost(record);
}

void TGridTableView::ClickEllipsisButton(TGridDataController *data, int record, int column)
{
    if (!data || data->View() != this || record < 0 || record >= data->RecordCount() || column < 0
        || column >= ColumnCount() || !fColumns[size_t(column)].HasEllipsisButton)
        return;
    FocusRecord(data, record);
    emit EllipsisButtonClicked(record, column);
}

void TGridTableView::ClickCell(TGridDataController *data, int record, int column, bool focusedByPress)
{
    if (!data || data->View() != this || record < 0 || record >= data->RecordCount() || column < 0
        || column >= ColumnCount())
        return;
    const TGridDataController *master = data->MasterDataController();
    // Worked out before FocusRecord runs, since afterwards both focuses would already match; a
    // change at either level counts as a move.
    const bool moves = data->FocusedRecordIndex() != record
        || (master && master->FocusedRecordIndex() != data->MasterRecordIndex());
    FocusRecord(data, record);
    // The rollback restores the earlier value once emit returns, so ClickFocusedRecord answers for
    // this click only while its CellClicked handlers run.
    const QScopedValueRollback<bool> focused(fClickFocused, focusedByPress || moves);
    emit CellClicked(record, column);
}

void TGridTableView::ExpandDetail(int masterRecord, bool expand)
{
    // DetailExpanded is sent on every expand call, even for a record already expanded.
    if (!fDetail || masterRecord < 0 || masterRecord >= fData->RecordCount())
        return;
    fData->SetDetailExpanded(masterRecord, expand);
    if (expand)
        emit DetailExpanded(masterRecord);
}

// ---- display ----

QDate GridValueToDate(const QVariant &value)
{
    // Int, LongLong and the float types are day counts; other numeric types, texts and null give
    // an invalid date.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const double days = value.toDouble();
        // NaN, infinity and counts beyond three million days in either direction are refused
        // before conversion.
        if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
            return QDate();
        return daycount::ToDate(days);
    }
    default:
        return QDate();
    }
}

QString FormatGridDate(const QDate &date, const QString &pattern)
{
    if (!date.isValid())
        return QString();
    // The Russian names as the journal has always shown them ("Пн. 05.05.2014").
    static const char16_t *const kShortDays[] = {u"Пн", u"Вт", u"Ср", u"Чт", u"Пт", u"Сб", u"Вс"};
    static const char16_t *const kLongDays[] = {u"понедельник", u"вторник", u"среда", u"четверг",
                                                u"пятница", u"суббота", u"воскресенье"};
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QString fmt = pattern.isEmpty() ? QStringLiteral("ddd. dd.MM.yyyy") : pattern;
    QString out;
    for (qsizetype i = 0; i < fmt.size();) {
        const QChar ch = fmt.at(i);
        // Quoted text is copied without its quotes, and an unclosed quote takes the rest: "'on' d"
        // gives "on 5", while "''" gives nothing, not a quote.
        if (ch == u'\'') {
            const qsizetype end = fmt.indexOf(u'\'', i + 1);
            out += fmt.mid(i + 1, (end < 0 ? fmt.size() : end) - i - 1);
            i = end < 0 ? fmt.size() : end + 1;
            continue;
        }
        // n is the length of the run of one letter; for d, one gives 5, two 05, three the short
        // name and four or more the long name.
        qsizetype n = 1;
        while (i + n < fmt.size() && fmt.at(i + n) == ch)
            ++n;
        if (ch == u'd') {
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += QStringLiteral("%1").arg(date.day(), 2, 10, QChar(u'0'));
            else if (n == 3)
                out += QString::fromUtf16(kShortDays[date.dayOfWeek() - 1]);
            else
                out += QString::fromUtf16(kLongDays[date.dayOfWeek() - 1]);
        } else if (ch == u'M') {
            // Three M give the locale's short month name, four or more the long one, as the
            // Russian locale forms them.
            if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += QStringLiteral("%1").arg(date.month(), 2, 10, QChar(u'0'));
            else
                out += ru.monthName(date.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (ch == u'y') {
            // One or two y give the last two digits (2005 gives 05); three or more give four
            // digits, so "yyy" acts as "yyyy".
            if (n <= 2)
                out += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QChar(u'0'));
            else
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0'));
        } else {
            // Any other run is copied as it stands, letters such as h or m included, so time
            // patterns are not formatted.
            out += QString(n, ch);
        }
        i += n;
    }
    return out;
}

QString FormatGridFloat(double value)
{
    // Non-finite values get fixed texts before the locale formatting.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // 15 significant digits hide binary noise: 0.1 + 0.2 is shown as 0.3, with the locale's
    // decimal separator.
    return loc.toString(value, 'g', 15);
}

std::optional<double> ParseGridFloat(const QString &text)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    // The locale's form is tried first and the C form after it, so "1.5" is still read under a
    // locale whose separator is a comma.
    double v = locale.toDouble(text, &ok);
    if (!ok)
        v = c.toDouble(text, &ok);
    // Texts such as "inf" or "nan" that parse are refused by the finiteness check.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

namespace {

// Booleans become the untranslated "True" or "False", dates dd.MM.yyyy without a day name, and
// other types use QVariant::toString, so an int 42 gives "42".
QString GenericText(const QVariant &value)
{
    if (!value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatGridFloat(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FormatGridDate(GridValueToDate(value), QStringLiteral("dd.MM.yyyy"));
    default:
        return value.toString();
    }
}

} // namespace

QString TGridTableView::FormatValue(const TGridColumn &column, const QVariant &value)
{
    switch (column.Kind) {
    // These kinds draw their value as a check box or a colour, so their text is empty.
    case TGridColumnKind::CheckBox:
    case TGridColumnKind::Color:
        return QString();
    case TGridColumnKind::Date:
        // A text value in a date column is shown as it is, and null as the empty text.
        if (value.typeId() == QMetaType::QString || !value.isValid())
            return value.toString();
        return FormatGridDate(GridValueToDate(value), column.DisplayFormat);
    case TGridColumnKind::PictureCombo:
        // Values are compared as text, so an int 3 matches an item whose value is 3 or "3"; the
        // first match wins, and an unmatched value falls back to the generic text.
        for (const TGridComboItem &item : column.ComboItems)
            if (value.isValid() && item.Value.isValid() && item.Value.toString() == value.toString())
                return item.Text;
        return GenericText(value);
    default:
        return GenericText(value);
    }
}

} // namespace sprout
