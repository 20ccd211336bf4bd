#include "ui/project/FormProjectView.h"

#include "engine/engine/SproutholdEngine.h"
#include "platform/seams/Clock.h"

namespace sprout {

TFormProjectView::TFormProjectView(QWidget *parent)
    : QWidget(parent), MioVerdello(std::make_unique<TSproutholdEngine>())
{
    setObjectName(QStringLiteral("FormProjectView"));
    setWindowTitle(DesignedCaption());
}

TFormProjectView::~TFormProjectView() = default;

QString TFormProjectView::DesignedCaption() { return QStringLiteral(u"Проект"); }

bool TFormProjectView::NewProject(double StartDate, quint32 DaysCount, QString *Error)
{
    if (!MioVerdello->CreateNewProject(StartDate, DaysCount, Error))
        return false;
    AfterProjectReady();
    return true;
}

void TFormProjectView::LoadProject()
{
    IsProjectLoaded = false;
    if (!MioVerdello->LoadProject())
        return;
    setWindowTitle(MioVerdello->ProjectName);
    AfterProjectReady();
}

void TFormProjectView::AfterProjectReady()
{
    TodayIndex = MioVerdello->prjMemory ? MioVerdello->prjMemory->GetDayIndex(NowAsDayCount()) : -1;
    IsProjectLoaded = true;
}

bool TFormProjectView::SaveProjectAs(const QString &FileName, QString *Error)
{
    return MioVerdello->SaveProjectAs(FileName, Error);
}

void TFormProjectView::FormClose()
{
    if (!IsProjectLoaded)
        return;
    MioVerdello->SaveJournalGrids();
}

} // namespace sprout
