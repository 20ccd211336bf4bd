/*
 * Builds the five chart dialogs from shared helpers: each constructor lays out labelled editors
 * over an Ok/Cancel row, and then Frame names the dialog, titles it, fixes its size and wires the
 * buttons. The series lists are filled by FillSerieList from the caller's copy of the chart's
 * series. A pick in such a list emits CloseUp, which fills the dependent fields and enables Ok.
 * NextX supplies the suggested X of a new point both for the single point and for the table of
 * points. In the points dialog Ok does not close by itself: cxButton2Click first checks every
 * ticked X and only then gathers the rows and accepts.
 */
#include "ui/dialogs/ChartDialogs.h"

#include "engine/engine/JournalColumns.h"

#include "platform/dialogs/FixedSize.h"
#include "platform/edits/DecimalPoint.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridWidgets.h"
#include "platform/seams/UiRunner.h"
#include "ui/dialogs/ColorComboBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace sprout {
namespace {

// With okCloses false, Ok is left unconnected so that the dialog can check its fields before
// calling accept itself, as TFormChartPoints does. Both buttons must already exist, so this runs
// after OkCancel.
void Frame(QDialog *dialog, const QString &name, const QString &caption, QPushButton *ok, QPushButton *cancel,
           bool okCloses = true)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    MakeFixedSize(*dialog);
    if (okCloses)
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

// The buttons come back through the references so that the caller's member pointers are set.
// Auto-default is off on both, so only Ok is the dialog's default button.
void OkCancel(QDialog *dialog, QVBoxLayout *outer, QPushButton *&ok, QPushButton *&cancel)
{
    ok = new QPushButton(QStringLiteral("Ok"), dialog);
    ok->setObjectName(QStringLiteral("cxButton2"));
    ok->setAutoDefault(false);
    ok->setDefault(true); // Enter in a field presses "Ok" (while it is enabled)
    cancel = new QPushButton(QStringLiteral(u"Отмена"), dialog);
    cancel->setObjectName(QStringLiteral("cxButton1"));
    cancel->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    outer->addLayout(row);
}

// The label is made under the editor's parent and named after the editor, so the editor must
// already be parented and named, as Named does. Being the label's buddy, the editor takes the
// focus when the label's shortcut is used.
void Row(QFormLayout *form, QWidget *editor, const QString &caption)
{
    auto *label = new QLabel(caption, editor->parentWidget());
    label->setObjectName(editor->objectName() + QStringLiteral("Label"));
    label->setBuddy(editor);
    form->addRow(label, editor);
}

// Creates a widget of type T under the parent and gives it the object name that Row later builds
// the label's name from.
template <class T>
T *Named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The X after a series' last point (its largest X, the points being sorted); 1 for a series without points.
qint32 NextX(const TChartSerieItem &serie)
{
    if (serie.PointItems.isEmpty())
        return 1;
    // Example: a last X of 5 gives 6. A last X of 2147483647 gives 2147483647 itself, since adding
    // 1 would overflow qint32.
    const qint32 last = serie.PointItems.back().XValue;
    return last == std::numeric_limits<qint32>::max() ? last : last + 1;
}

// Execute in each dialog returns whatever UiRunner's ExecDialog returns for it.
int Run(QDialog &dialog) { return UiRunner().ExecDialog(dialog); }

} // namespace

// After the clear there is no colour-dialog entry, so the entries are appended in series order and
// entry i is series i. UpdateSerieCombo and UpdateX rely on this when they call
// ChartSerieItems.at(s). With the index reset to -1, the placeholder text shows and nothing counts
// as chosen.
void FillSerieList(TColorComboBox &list, const TChartSerieItems &series)
{
    list.ClearItems();
    for (const TChartSerieItem &serie : series)
        list.AddColor(quint32(serie.Color), serie.Name);
    list.setCurrentIndex(-1);
}

// TFormChartName -------------------------------------------------------------------------------------------

TFormChartName::TFormChartName(QWidget *parent) : QDialog(parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    cxTextEdit1 = Named<QLineEdit>(this, "cxTextEdit1");
    cxTextEdit1->setMinimumWidth(260);
    Row(form, cxTextEdit1, QStringLiteral(u"Название графика"));
    OkCancel(this, outer, cxButton2, cxButton1);
    Frame(this, QStringLiteral("FormChartName"), QStringLiteral(u"График"), cxButton2, cxButton1);
}

int TFormChartName::Execute() { return Run(*this); }

// TFormChartCoordinates ------------------------------------------------------------------------------------

TFormChartCoordinates::TFormChartCoordinates(QWidget *parent) : QDialog(parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    cxColorComboBox1 = Named<TColorComboBox>(this, "cxColorComboBox1");
    cxColorComboBox1->SetEmptyText(QStringLiteral(u"Выберите серию ..."));
    Row(form, cxColorComboBox1, QStringLiteral(u"Серия"));
    cxSpinEdit1 = Named<QSpinBox>(this, "cxSpinEdit1");
    // The full qint32 range, so that any X that NextX returns can be shown.
    cxSpinEdit1->setRange(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    Row(form, cxSpinEdit1, QStringLiteral(u"ось X"));
    cxSpinEdit2 = Named<TDecimalSpinBox>(this, "cxSpinEdit2");
    cxSpinEdit2->setRange(-1e12, 1e12);
    cxSpinEdit2->setDecimals(3);
    Row(form, cxSpinEdit2, QStringLiteral(u"ось Y"));
    OkCancel(this, outer, cxButton2, cxButton1);
    // Ok stays disabled until UpdateSerieCombo sees a valid series pick.
    cxButton2->setEnabled(false);
    Frame(this, QStringLiteral("FormChartCoordinates"), QStringLiteral(u"Координаты"), cxButton2, cxButton1);
    // Only the list's CloseUp fills in X, so changing the index in code does not overwrite X.
    connect(cxColorComboBox1, &TColorComboBox::CloseUp, this, [this] { cxColorComboBox1PropertiesCloseUp(); });
}

void TFormChartCoordinates::UpdateSerieCombo()
{
    const int s = cxColorComboBox1->currentIndex();
    // No pick (-1), or an index beyond a ChartSerieItems that is shorter than the list, returns at
    // once and leaves X and Ok as they were.
    if (s < 0 || s >= ChartSerieItems.size())
        return;
    cxSpinEdit1->setValue(NextX(ChartSerieItems.at(s)));
    cxButton2->setEnabled(true);
}

void TFormChartCoordinates::cxColorComboBox1PropertiesCloseUp() { UpdateSerieCombo(); }

void TFormChartCoordinates::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // With the series chosen already, the point is what is left to type: from its X on.
    if (cxColorComboBox1->currentIndex() >= 0) {
        cxSpinEdit1->setFocus(Qt::TabFocusReason);
        cxSpinEdit1->selectAll();
    }
}

int TFormChartCoordinates::Execute() { return Run(*this); }

// TFormSerie -----------------------------------------------------------------------------------------------

TFormSerie::TFormSerie(QWidget *parent) : QDialog(parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    cxComboBox1 = Named<QComboBox>(this, "cxComboBox1");
    cxComboBox1->setEditable(true);
    cxComboBox1->setMinimumWidth(260);
    Row(form, cxComboBox1, QStringLiteral(u"Серия"));
    cxColorComboBox1 = Named<TColorComboBox>(this, "cxColorComboBox1");
    cxColorComboBox1->FillNamedColors(QStringLiteral(u"Выберите цвет"));
    // With non-empty text, FillNamedColors puts the "Выберите цвет" entry first, so index 0 starts
    // the dialog with no named colour picked.
    cxColorComboBox1->setCurrentIndex(0);
    Row(form, cxColorComboBox1, QStringLiteral(u"Цвет серии"));
    OkCancel(this, outer, cxButton2, cxButton1);
    cxButton2->setEnabled(false);
    Frame(this, QStringLiteral("FormSerie"), QStringLiteral(u"Серия"), cxButton2, cxButton1);
    // Each edit of the name and each colour pick recheck Ok.
    connect(cxComboBox1, &QComboBox::editTextChanged, this, [this] { Verify(); });
    connect(cxColorComboBox1, &TColorComboBox::CloseUp, this, [this] { Verify(); });
}

void TFormSerie::Verify()
{
    cxButton2->setEnabled(!cxComboBox1->currentText().trimmed().isEmpty()
                          && cxColorComboBox1->ColorValue() != TColorComboBox::kNoColor);
}

int TFormSerie::Execute()
{
    // The fields keep their values between showings and the caller may have filled them since, so
    // Ok's state is recomputed before the dialog is shown.
    Verify();
    return Run(*this);
}

// TFormSerieEdit -------------------------------------------------------------------------------------------

TFormSerieEdit::TFormSerieEdit(QWidget *parent) : QDialog(parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    cxColorComboBox2 = Named<TColorComboBox>(this, "cxColorComboBox2");
    cxColorComboBox2->SetEmptyText(QStringLiteral(u"Выберите серию ..."));
    // The series list takes a whole row with no label.
    form->addRow(cxColorComboBox2);
    cxTextEdit1 = Named<QLineEdit>(this, "cxTextEdit1");
    cxTextEdit1->setMinimumWidth(260);
    Row(form, cxTextEdit1, QStringLiteral(u"Новое название"));
    cxColorComboBox1 = Named<TColorComboBox>(this, "cxColorComboBox1");
    cxColorComboBox1->FillNamedColors(QStringLiteral(u"Выберите цвет"));
    Row(form, cxColorComboBox1, QStringLiteral(u"Новый цвет"));
    OkCancel(this, outer, cxButton2, cxButton1);
    cxButton2->setEnabled(false);
    Frame(this, QStringLiteral("FormSerieEdit"), QStringLiteral(u"Редактирование серии"), cxButton2, cxButton1);
    connect(cxColorComboBox2, &TColorComboBox::CloseUp, this, [this] { cxColorComboBox2PropertiesCloseUp(); });
}

void TFormSerieEdit::UpdateX()
{
    // Ok is disabled first, so an invalid or missing pick leaves it off.
    cxButton2->setEnabled(false);
    const int s = cxColorComboBox2->currentIndex();
    if (s < 0 || s >= ChartSerieItems.size())
        return;
    const TChartSerieItem &serie = ChartSerieItems.at(s);
    cxTextEdit1->setText(serie.Name);
    // The default is set first because ColorValue falls back to it whenever no colour entry is
    // current. SetColorValue then selects the matching entry, or adds a hex-named entry if no
    // entry has this colour.
    cxColorComboBox1->SetDefaultColor(quint32(serie.Color));
    cxColorComboBox1->SetColorValue(quint32(serie.Color));
    cxButton2->setEnabled(true);
}

void TFormSerieEdit::cxColorComboBox2PropertiesCloseUp() { UpdateX(); }

int TFormSerieEdit::Execute() { return Run(*this); }

// TFormChartPoints -----------------------------------------------------------------------------------------

TFormChartPoints::TFormChartPoints(QWidget *parent) : QDialog(parent)
{
    auto *outer = new QVBoxLayout(this);
    cxGrid6TableView1 = new TGridTableView(QStringLiteral("cxGrid6TableView1"), this);
    cxGrid6TableView1->setObjectName(QStringLiteral("cxGrid6TableView1"));
    using K = TGridColumnKind;
    struct TCol
    {
        const char *Name;
        QString Caption;
        K Kind;
        int Width;
        bool ReadOnly;
    };
    // Only the take box, X and Y are editable; the colour and the series name are shown read-only.
    const TCol columns[] = {{"cxGrid6TableView1Column1", QString(), K::CheckBox, 24, false},
                            {"cxGrid6TableView1Column2", QString(), K::Color, 24, true},
                            {"cxGrid6TableView1Column3", QStringLiteral(u"Серия"), K::Text, 180, true},
                            {"cxGrid6TableView1Column4", QStringLiteral("X"), K::Integer, 80, false},
                            {"cxGrid6TableView1Column5", QStringLiteral("Y"), K::Float, 100, false}};
    for (const TCol &c : columns) {
        TGridColumn column;
        column.Name = QString::fromLatin1(c.Name);
        column.Caption = c.Caption;
        column.Kind = c.Kind;
        column.Width = c.Width;
        column.ReadOnly = c.ReadOnly;
        column.ImmediatePost = c.Kind == K::CheckBox;
        cxGrid6TableView1->AddColumn(column);
    }
    cxGrid6 = new TGridControl(cxGrid6TableView1, this);
    cxGrid6->setObjectName(QStringLiteral("cxGrid6"));
    cxGrid6->setMinimumSize(440, 200);
    outer->addWidget(cxGrid6);
    OkCancel(this, outer, cxButton2, cxButton1);
    // Ok is not connected to accept here; it goes to cxButton2Click below, so an X out of range
    // keeps the dialog open.
    Frame(this, QStringLiteral("FormChartPoints"), QStringLiteral(u"Координаты точек"), cxButton2, cxButton1, false);
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
}

TFormChartPoints::~TFormChartPoints() = default;

void TFormChartPoints::SetSeries(const TChartSerieItems &series)
{
    TGridDataController *data = cxGrid6TableView1->DataController();
    // The whole refill is bracketed by BeginUpdate and EndUpdate.
    data->BeginUpdate();
    data->DeleteAllRecords();
    for (const TChartSerieItem &serie : series) {
        const int r = data->AppendRecord();
        // Every row starts ticked, with the X after the series' last point and Y 0.
        data->SetValue(r, journalcols::kNewPointShown, true);
        data->SetValue(r, journalcols::kNewPointColor, serie.Color);
        data->SetValue(r, journalcols::kNewPointSerie, serie.Name);
        data->SetValue(r, journalcols::kNewPointX, NextX(serie));
        data->SetValue(r, journalcols::kNewPointY, 0.0);
    }
    data->EndUpdate();
}

void TFormChartPoints::GetVarSerieItems()
{
    VarChartSerieItems.clear();
    const TGridDataController *data = cxGrid6TableView1->DataController();
    for (int i = 0; i < data->RecordCount(); ++i) {
        if (!data->Value(i, journalcols::kNewPointShown).toBool())
            continue;
        TVarChartSerieItem item;
        // An empty cell counts as 0; toInt/toDouble give 0 for a null value.
        item.X = data->Value(i, journalcols::kNewPointX).toInt();
        item.Y = data->Value(i, journalcols::kNewPointY).toDouble();
        // SerieIndex is the row number. Rows are appended in the order of the series given to
        // SetSeries, so it is that series' index.
        item.SerieIndex = quint32(i);
        VarChartSerieItems.append(item);
    }
}

void TFormChartPoints::cxButton2Click()
{
    // The X cell takes longer numbers than a point's X holds; such an X would wrap round to another point.
    const TGridDataController *data = cxGrid6TableView1->DataController();
    for (int i = 0; i < data->RecordCount(); ++i) {
        const QVariant x = data->Value(i, journalcols::kNewPointX);
        // Unticked rows and empty X cells are not checked; GetVarSerieItems reads an empty X as 0.
        if (!data->Value(i, journalcols::kNewPointShown).toBool() || !x.isValid())
            continue;
        bool ok = false;
        // Example: 3000000000 converts with ok true but exceeds 2147483647, so it is reported.
        // Text that is not a number gives ok false and is reported too.
        const qlonglong value = x.toLongLong(&ok);
        if (ok && value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
            continue;
        UiRunner().MessageBox(this, TMsgKind::Warning, windowTitle(),
                              QStringLiteral(u"Серия «%1»: X %2 вне допустимого диапазона (от %3 до %4). "
                                             u"Исправьте значение.")
                                  .arg(data->Value(i, journalcols::kNewPointSerie).toString(), x.toString())
                                  .arg(std::numeric_limits<qint32>::min())
                                  .arg(std::numeric_limits<qint32>::max()),
                              mbOK);
        // Only the first bad row is reported, and the dialog stays open for it to be corrected.
        return;
    }
    // The ticked rows are gathered before accept, so the caller can read VarChartSerieItems as
    // soon as Execute returns Accepted.
    GetVarSerieItems();
    accept();
}

int TFormChartPoints::Execute() { return Run(*this); }

} // namespace sprout
