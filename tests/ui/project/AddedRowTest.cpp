// A plant, device or fertiliser added from its bar is the current row of its table at once.

#include "ProjectTabFixture.h"
#include "FindChild.h"
#include "TypeText.h"

#include "platform/grid/GridWidgets.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace sprout;
using namespace tabtest;

namespace {

// Brings up the pages holding the command's bar button, as the grower's clicks on their tabs do, and clicks it.
void ClickBarButton(QAction *command)
{
    QToolButton *button = nullptr;
    for (QObject *o : command->associatedObjects())
        if (auto *b = qobject_cast<QToolButton *>(o))
            button = b;
    ASSERT_NE(button, nullptr) << command->text().toStdString();
    for (QWidget *page = button; page; page = page->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(page);
    ASSERT_TRUE(button->isVisible()) << command->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void TypeInto(QLineEdit *field, const QString &text)
{
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->clear();
    sprouttest::TypeText(field, text);
}

} // namespace

struct AddedRow : ProjectTab
{
    // The table a row is added to, its bar's commands and the add dialog's name field.
    struct TKind
    {
        QAction *TFormProjectView::*Add;
        QAction *TFormProjectView::*Edit;
        QAction *TFormProjectView::*Delete;
        TGridTableView *TFormProjectView::*Grid;
        std::function<QLineEdit *(QDialog &)> NameField;
    };
    static std::function<QLineEdit *(QDialog &)> LineEdit(const char *name)
    {
        return [name](QDialog &d) { return sprouttest::Get<QLineEdit>(d, name); };
    }

    // Adds two rows with the bar's button: into an empty table, then after a row the grower has chosen, from
    // which the new row takes the focus. Each time "Редактировать" and "Удалить" are ready for the new row and
    // "Редактировать" opens on it.
    void AddTwiceAndEdit(const TKind &kind)
    {
        Create(10);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        FocusDay(4);
        TGridDataController *rows = (w.*kind.Grid)->DataController();
        for (int row : {0, 1}) {
            const QString name = QStringLiteral(u"Новый %1").arg(row + 1);
            if (row > 0)
                (w.*kind.Grid)->FocusRecord(rows, row - 1);
            Answer<QDialog>([&](QDialog &d) { TypeInto(kind.NameField(d), name); });
            ClickBarButton(w.*kind.Add);
            ASSERT_EQ(rows->RecordCount(), row + 1);
            EXPECT_EQ(rows->FocusedRecordIndex(), row);
            ASSERT_TRUE((w.*kind.Edit)->isEnabled()) << row;
            EXPECT_TRUE((w.*kind.Delete)->isEnabled()) << row;
            Answer<QDialog>([&](QDialog &d) { EXPECT_EQ(kind.NameField(d)->text(), name); }, QDialog::Rejected);
            ClickBarButton(w.*kind.Edit);
        }
        EXPECT_EQ(runner.DialogsShown.size(), 4);
        EXPECT_TRUE(runner.Messages.isEmpty());
    }
};

TEST_F(AddedRow, APlantJustAddedIsTheCurrentRow)
{
    AddTwiceAndEdit({&TFormProjectView::dxBarButtonPlantNew, &TFormProjectView::dxBarButtonPlantEdit,
                     &TFormProjectView::dxBarButtonPlantDelete, &TFormProjectView::cxGridPlants,
                     LineEdit("cxTextEdit1")});
    EXPECT_EQ(Stored().PlantItems.size(), 2);
}

TEST_F(AddedRow, ADeviceJustAddedIsTheCurrentRow)
{
    AddTwiceAndEdit({&TFormProjectView::dxBarButtonDeviceAdd, &TFormProjectView::dxBarButtonDeviceEdit,
                     &TFormProjectView::dxBarButtonDeviceDelete, &TFormProjectView::cxGridElectro,
                     [](QDialog &d) { return sprouttest::Get<QComboBox>(d, "cxComboBox1")->lineEdit(); }});
    EXPECT_EQ(Stored().ElectroItems.size(), 2);
}

TEST_F(AddedRow, AFertiliserJustAddedIsTheCurrentRow)
{
    AddTwiceAndEdit({&TFormProjectView::dxBarButtonSoilAdd, &TFormProjectView::dxBarButtonSoilEdit,
                     &TFormProjectView::dxBarButtonSoilDelete, &TFormProjectView::cxGridSoils,
                     LineEdit("cxTextEdit1")});
    EXPECT_EQ(Stored().SoilItems.size(), 2);
}

// A row added below the rows in sight is brought into sight: the grower sees the plant just made, at the
// window's smallest size too, and also when the plant's feeding table opens below the plants for it.
TEST_F(AddedRow, ARowAddedBelowTheRowsInSightIsBroughtIntoSight)
{
    Create(10);
    const double day = Days(kStart);
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(w.MioVerdello->NewPlant(QStringLiteral(u"Растение %1").arg(i), QString(), day, day + 9,
                                            QStringLiteral(u"Вегитация"), 2));
    w.resize(1060, 481);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    TGridTable *table = w.GridOf(w.cxGridPlants)->MasterTable();
    // As a project opens: no plant chosen yet, so no feeding table below the plants.
    w.cxGridPlants->DataController()->SetFocusedRecordIndex(-1);
    table->scrollToTop();
    QCoreApplication::processEvents();
    Answer<QDialog>([&](QDialog &d) { TypeInto(sprouttest::Get<QLineEdit>(d, "cxTextEdit1"), QStringLiteral(u"Перец")); });
    ClickBarButton(w.dxBarButtonPlantNew);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.cxGridPlants->DataController()->FocusedRecordIndex(), 25);
    const auto inSight = [table] { return table->viewport()->rect().contains(table->visualRect(table->currentIndex()).center()); };
    EXPECT_TRUE(QTest::qWaitFor(inSight, 1000)) << table->visualRect(table->currentIndex()).y() << " of "
                                                << table->viewport()->height();
}
