#pragma once

#include <QObject>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace sprout {

// One file shown by a shell list.
struct TShellItem
{
    QString Name;     // bare file name with its extension
    QString FilePath; // folder + "/" + Name
    qint64 Size = 0;
    QDateTime Modified;
};

// The files of one folder that pass a name filter, with a selection.
//
// The filter is a list of exact file names separated by ";" (for example "3.jpg;7.png;"), compared with the
// entries' names ignoring letter case. There are no wildcards: "*" or "?" are ordinary characters, so a
// stored name can never widen the list. A filter with no name in it ("", "/", ";") shows nothing; "/" can
// never be part of a file name, which is why the journal uses it for "no pictures".
//
// Only regular files (and links to them) are listed, hidden ones included, never folders. The list is
// the real folder content read at SetFolder, SetFilter and Refresh, in natural name order (2.jpg before
// 10.jpg). The selection is kept by name across refreshes as long as the file is still listed.
class TShellListModel : public QObject
{
    Q_OBJECT
public:
    explicit TShellListModel(QObject *parent = nullptr);

    void SetFolder(const QString &folder);
    QString Folder() const { return FFolder; }
    void SetFilter(const QString &filter);
    QString Filter() const { return FFilter; }
    // Reads the folder again; the selection keeps the names still listed.
    void Refresh();

    int Count() const { return FItems.size(); }
    const TShellItem &Item(int index) const { return FItems.at(index); }
    QStringList Names() const;
    int IndexOf(const QString &name) const; // exact name first, then ignoring case; -1 when not listed

    // Selection, by list position.
    bool IsSelected(int index) const;
    void SetSelected(int index, bool selected);
    void SetSelection(const QList<int> &indexes); // replaces the whole selection
    void SelectAll();
    void ClearSelection();
    int SelectedCount() const;
    QList<int> SelectedIndexes() const;    // in list order
    QStringList SelectedNames() const;     // bare names, in list order
    QStringList SelectedFilePaths() const; // full paths, in list order

    // Check boxes, one per item, apart from the selection (off at start: the list then has none). The
    // ticks are kept by name across refreshes like the selection; a newly listed file starts unticked.
    void SetCheckBoxes(bool on);
    bool CheckBoxes() const { return FCheckBoxes; }
    bool IsChecked(int index) const;
    void SetChecked(int index, bool checked);
    void SetAllChecked(bool checked);
    int CheckedCount() const;

    // True when the name is one of the filter's names (ignoring letter case).
    static bool FilterMatches(const QStringList &filterNames, const QString &name);
    // The names of a filter text: split at ";", empty parts left out.
    static QStringList FilterNames(const QString &filter);
    // Natural order of file names: digit runs compare as numbers, the rest ignoring case.
    static bool NaturalLess(const QString &a, const QString &b);

signals:
    // The list was read again (its items may have changed); the selection signal follows when it changed.
    void ItemsChanged();
    void SelectionChanged();
    void CheckedChanged(int index); // -1 when several items changed at once

private:
    void Reload(bool keepSelection);

    QString FFolder;
    QString FFilter;
    QList<TShellItem> FItems;
    QList<bool> FSelected; // parallel to FItems
    QList<bool> FChecked;  // parallel to FItems
    bool FCheckBoxes = false;
};

} // namespace sprout
