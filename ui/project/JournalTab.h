#pragma once
// Pieces of the journal tab that need no window: today's row colour and the marking rules.

#include "engine/engine/JournalColumns.h"
#include "platform/grid/GridModel.h"

#include <QColor>
#include <QString>

#include <optional>

namespace sprout {

// The caption of every deletion question of the project window (and, as it always was, of the forum
// export's "no @-day" notice).
inline QString DeleteConfirmationCaption() { return QStringLiteral(u"Подтверждение удаления"); }

// What the day note editor shows, read-only, while no day is focused.
inline QString NoDayNoteHint()
{
    return QStringLiteral(u"День не выбран: выберите день в таблице, чтобы написать заметку.");
}

// Today's rows are drawn on light green ($60FD9B in the journal's colour order: red 155, green 253, blue 96).
inline QColor TodayRowColor() { return QColor(155, 253, 96); }

enum class TTodayGrid { Days, Feeding };

// The background of one cell of the day grid or of a feeding table: today's colour for the cells of record
// TodayIndex, except in the focused row, where only the first four columns get it (in a feeding table
// only while that table has the keyboard focus) and the others keep the focus colour.
std::optional<QColor> TodayCellBackground(int TodayIndex, TTodayGrid Grid, const TGridCellInfo &Cell);

// For the day @-marking by content: whether a cell of the day-grid column Column counts as "has it".
bool DayCellHasContent(int Column, const QVariant &Cell);

} // namespace sprout
