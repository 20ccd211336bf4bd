#pragma once
// A notebook page in its editor with the editor's commands, and a dialog runner that answers for the user.

#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/RichEditActions.h"

#include "ScriptedUiRunner.h"
#include "TypeText.h"

#include <QAction>
#include <QStringList>
#include <QTest>

namespace sprouttest {

struct TRichEditorParts
{
    TRichEditorParts() : Edit(Page), Actions(Edit), Scoped(Runner) { Edit.resize(600, 400); }

    // Types the lines as paragraphs, each one level further in than the one before ("Увеличить отступ").
    void TypeStepLines(const QStringList &lines)
    {
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(&Edit, Qt::Key_Return);
            TypeText(&Edit, lines.at(i));
            for (int level = 0; level < i; ++level)
                Actions.IncreaseIndent->trigger();
        }
    }

    sprout::TRichDocument Page;
    sprout::TRichEdit Edit;
    sprout::TRichEditActions Actions;
    sprout::TScriptedUiRunner Runner;
    sprout::TScopedUiRunner Scoped;
};

} // namespace sprouttest
