/*
 * Keeps the file list of one folder, filtered by exact names and sorted naturally, with two flag
 * lists parallel to it, selection and ticks, that are restored by name on each read. Setting the
 * folder or the filter, and Refresh, all go through Reload. Reload reads the folder, keeps entries
 * whose names are in the filter, sorts them with NaturalLess and restores flags for names still
 * listed. The index-based accessors check bounds and ignore indexes out of range. Change signals
 * fire only when a flag really changes, apart from the signals of a reload.
 */
#include "platform/shelllist/ShellListModel.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace sprout {

TShellListModel::TShellListModel(QObject *parent) : QObject(parent) {}

void TShellListModel::SetFolder(const QString &folder)
{
    FFolder = folder;
    // A new folder drops the selection (keepSelection is false), but ticks are still restored for
    // files with the same names.
    Reload(false);
}

void TShellListModel::SetFilter(const QString &filter)
{
    FFilter = filter;
    // Always read the folder again: callers set the filter right after they copied or deleted files.
    Reload(true);
}

void TShellListModel::Refresh() { Reload(true); }

QStringList TShellListModel::FilterNames(const QString &filter)
{
    // Example: "3.jpg;7.png;" gives {"3.jpg", "7.png"}. Both "" and ";" give an empty list, which
    // Reload treats as showing nothing, while "/" gives {"/"}, which matches no file.
    QStringList names = filter.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return names;
}

bool TShellListModel::FilterMatches(const QStringList &filterNames, const QString &name)
{
    for (const QString &wanted : filterNames) {
        if (wanted.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TShellListModel::NaturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const QChar ca = a.at(i), cb = b.at(j);
        // Digit runs on both sides are compared as whole numbers, so "2.jpg" sorts before
        // "10.jpg".
        if (ca.isDigit() && cb.isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            // Compare the runs as numbers without converting (they may be longer than any integer).
            QStringView ra = QStringView(a).mid(i, ei - i), rb = QStringView(b).mid(j, ej - j);
            // Leading zeros are stripped but the last digit is kept, so "007" and "7" compare
            // equal here and a run of "0" stays "0".
            while (ra.size() > 1 && ra.front() == QLatin1Char('0'))
                ra = ra.mid(1);
            while (rb.size() > 1 && rb.front() == QLatin1Char('0'))
                rb = rb.mid(1);
            // After stripping, the longer run is the larger number; runs of equal length compare
            // digit by digit.
            if (ra.size() != rb.size())
                return ra.size() < rb.size();
            const int c = ra.compare(rb);
            if (c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        // Other characters compare by their case-folded value, so "A.jpg" and "a.jpg" tie at this
        // step.
        const QChar fa = ca.toCaseFolded(), fb = cb.toCaseFolded();
        if (fa != fb)
            return fa < fb;
        ++i;
        ++j;
    }
    // When one name runs out first, the one with fewer characters left is less; for example "a"
    // sorts before "a1".
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    // Equal apart from case or leading zeros: a fixed order all the same.
    return a < b;
}

void TShellListModel::Reload(bool keepSelection)
{
    QSet<QString> wasSelected;
    QSet<QString> wasChecked;
    // Ticks are always collected, but the selection only when keepSelection is set.
    for (int i = 0; i < FItems.size(); ++i) {
        if (FChecked.at(i))
            wasChecked.insert(FItems.at(i).Name);
    }
    if (keepSelection) {
        for (int i = 0; i < FItems.size(); ++i) {
            if (FSelected.at(i))
                wasSelected.insert(FItems.at(i).Name);
        }
    }
    // This is recorded before the lists are cleared, so SelectionChanged also fires when a reload
    // drops a selection.
    const bool hadSelection = std::find(FSelected.cbegin(), FSelected.cend(), true) != FSelected.cend();

    FItems.clear();
    FSelected.clear();
    FChecked.clear();
    const QStringList wanted = FilterNames(FFilter);
    // An empty folder name or a filter with no names leaves the list empty; ItemsChanged still
    // fires.
    if (!FFolder.isEmpty() && !wanted.isEmpty()) {
        QDir dir(FFolder);
        // NoSort is used because the list is sorted naturally below. Hidden lets hidden files
        // through.
        const QFileInfoList entries =
            dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QFileInfo &info : entries) {
            // Anything that is not a regular file is skipped; QFileInfo counts a link to a file as
            // a file.
            if (!info.isFile())
                continue;
            if (!FilterMatches(wanted, info.fileName()))
                continue;
            TShellItem item;
            item.Name = info.fileName();
            item.FilePath = dir.filePath(item.Name);
            item.Size = info.size();
            item.Modified = info.lastModified();
            FItems.append(item);
        }
        // std::sort is not stable, but NaturalLess falls back to a < b, so two distinct names
        // never compare as equal.
        std::sort(FItems.begin(), FItems.end(),
                  [](const TShellItem &x, const TShellItem &y) { return NaturalLess(x.Name, y.Name); });
    }
    bool hasSelection = false;
    FSelected.reserve(FItems.size());
    // The flags are rebuilt in the new order and restored only for exact name matches.
    for (const TShellItem &item : std::as_const(FItems)) {
        const bool sel = wasSelected.contains(item.Name);
        hasSelection = hasSelection || sel;
        FSelected.append(sel);
        FChecked.append(wasChecked.contains(item.Name));
    }
    emit ItemsChanged();
    // ItemsChanged always fires, and SelectionChanged follows only when a selection existed before
    // or after the read. A reload never emits CheckedChanged.
    if (hadSelection || hasSelection)
        emit SelectionChanged();
}

void TShellListModel::SetCheckBoxes(bool on)
{
    // This only switches the display; the ticks in FChecked are kept whatever the setting.
    if (FCheckBoxes == on)
        return;
    FCheckBoxes = on;
    emit ItemsChanged();
}

bool TShellListModel::IsChecked(int index) const
{
    return index >= 0 && index < FChecked.size() && FChecked.at(index);
}

void TShellListModel::SetChecked(int index, bool checked)
{
    if (index < 0 || index >= FChecked.size() || FChecked.at(index) == checked)
        return;
    FChecked[index] = checked;
    emit CheckedChanged(index);
}

void TShellListModel::SetAllChecked(bool checked)
{
    // Nothing happens when every item already has the wanted state, an empty list included;
    // otherwise a single CheckedChanged(-1) covers all items.
    if (std::find(FChecked.cbegin(), FChecked.cend(), !checked) == FChecked.cend())
        return;
    FChecked.fill(checked);
    emit CheckedChanged(-1);
}

int TShellListModel::CheckedCount() const { return int(std::count(FChecked.cbegin(), FChecked.cend(), true)); }

QStringList TShellListModel::Names() const
{
    QStringList names;
    names.reserve(FItems.size());
    for (const TShellItem &item : FItems)
        names.append(item.Name);
    return names;
}

int TShellListModel::IndexOf(const QString &name) const
{
    // An exact match wins over a case-insensitive one, which matters when a folder holds names
    // that differ only in case.
    for (int i = 0; i < FItems.size(); ++i) {
        if (FItems.at(i).Name == name)
            return i;
    }
    for (int i = 0; i < FItems.size(); ++i) {
        if (FItems.at(i).Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TShellListModel::IsSelected(int index) const
{
    return index >= 0 && index < FSelected.size() && FSelected.at(index);
}

void TShellListModel::SetSelected(int index, bool selected)
{
    if (index < 0 || index >= FSelected.size() || FSelected.at(index) == selected)
        return;
    FSelected[index] = selected;
    emit SelectionChanged();
}

void TShellListModel::SetSelection(const QList<int> &indexes)
{
    // Indexes out of range and repeated indexes are ignored. The new flags are compared as a
    // whole, so an unchanged selection emits nothing.
    QList<bool> next(FItems.size(), false);
    for (int index : indexes) {
        if (index >= 0 && index < next.size())
            next[index] = true;
    }
    if (next == FSelected)
        return;
    FSelected = next;
    emit SelectionChanged();
}

void TShellListModel::SelectAll()
{
    QList<int> all;
    for (int i = 0; i < FItems.size(); ++i)
        all.append(i);
    SetSelection(all);
}

void TShellListModel::ClearSelection() { SetSelection({}); }

int TShellListModel::SelectedCount() const { return int(std::count(FSelected.cbegin(), FSelected.cend(), true)); }

QList<int> TShellListModel::SelectedIndexes() const
{
    QList<int> result;
    for (int i = 0; i < FSelected.size(); ++i) {
        if (FSelected.at(i))
            result.append(i);
    }
    return result;
}

QStringList TShellListModel::SelectedNames() const
{
    QStringList result;
    for (int i : SelectedIndexes())
        result.append(FItems.at(i).Name);
    return result;
}

QStringList TShellListModel::SelectedFilePaths() const
{
    QStringList result;
    for (int i : SelectedIndexes())
        result.append(FItems.at(i).FilePath);
    return result;
}

} // namespace sprout
