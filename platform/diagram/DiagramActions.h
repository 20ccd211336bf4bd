#pragma once

// The editor actions of a diagram view: every command of the scheme editor's menus, toolbars and pop-up
// menu as a QAction that works on the view and its model, enabled and ticked by their state. A window
// places them and may give them captions of its own. Questions and choosers go through the runner.

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;
class QActionGroup;
class QMenu;

namespace sprout {

class TDiagramView;
class TDgrLibraryManagerEditor;
enum class TArrowShape : quint8;

class TDgrEditorActions : public QObject
{
    Q_OBJECT

public:
    explicit TDgrEditorActions(TDiagramView *view, QObject *parent = nullptr);

    TDiagramView *View() const { return fView; }
    // The library panel that "add to library" uses.
    void SetLibraryEditor(TDgrLibraryManagerEditor *editor) { fLibraryEditor = editor; }

    // Actions by name: Undo, Redo, Cut, Copy, Paste, Delete, SelectAll, BackgroundLoad, BackgroundClear,
    // CopyAsPicture, LeftRuler, TopRuler, Grid, Zoom100, Zoom300, Zoom150, Zoom75, Zoom50, Zoom25, Zoom10,
    // AutomaticNodes, ShapeColor, LineColor, GradientNone, GradientHorizontal, GradientVertical,
    // GradientDiagonal, GradientRadial, BlockPicture, ClearBlockPicture, StartArrowNone … StartArrowDiamond,
    // EndArrowNone … EndArrowDiamond, Font, EditText, Print, PrintPreview, PageSetup, BringToFront,
    // SendToBack, Group, Ungroup, Bold, Italic, Underline, AlignTextLeft, AlignTextCenter, AlignTextRight,
    // AlignTextTop, AlignTextMiddle, AlignTextBottom, AlignLefts, AlignCenters, AlignRights, AlignTops,
    // AlignMiddles, AlignBottoms, SpaceHorizontally, SpaceVertically, AddToLibrary, FileNew, FileOpen,
    // FileSave, FileSaveAs.
    QAction *Action(const QString &name) const;
    QStringList Names() const { return fOrder; }
    static QStringList ArrowNames(bool start);

    // The open dialog's settings (title and filter in the chooser's "Name (*.ext)|*.ext|…" form).
    QString OpenDialogTitle = QStringLiteral("Select diagram file");
    QString OpenDialogFilter = QStringLiteral("Dat (*.dat)|*.dat|All files (*.*)|*.*");
    // The file chosen by the open dialog, or empty when cancelled.
    QString ChooseFileToOpen();

    // The file commands of the actions module itself (the "&File" menu).
    bool FileNew();
    bool FileOpen();
    bool FileSave();
    bool FileSaveAs();

    // The colour dialog (full mode) through the runner; an invalid colour when cancelled.
    static QColor AskColor(QWidget *parent, const QColor &initial);

    void UpdateStates();

signals:
    void FileNameChanged(const QString &fileName);
    void DiagramChanged();

private:
    QAction *Make(const QString &name, const QString &text, const std::function<void()> &run,
                  bool checkable = false);
    bool AskBlockPicture();
    void AskFont();
    void ShowError(const QString &text);

    QPointer<TDiagramView> fView;
    QPointer<TDgrLibraryManagerEditor> fLibraryEditor;
    QHash<QString, QAction *> fActions;
    QStringList fOrder;
    QActionGroup *fZoomGroup = nullptr;
};

// "Name (*.a)|*.a|Other (*.*)|*.*" as a Qt file-chooser filter "Name (*.a);;Other (*.*)".
QString QtFileFilter(const QString &pipeFilter);

} // namespace sprout
