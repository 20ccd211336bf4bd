// Feeds outside text to the number readers of the edits: the 80-bit reader of the converter's edits, the
// grid's cell reader (the feeding amounts and the float editor), the grid editor's value, the converter's
// float edit. The first byte picks the default locale (Russian as the programs set it, C, English) and
// whether the rest is UTF-8 or UTF-16. A text is read as one finite number or refused, never as another
// number: what the programs write reads back as the value written, and a grouped text reads back the same
// or is refused.

#include "platform/edits/NumberEdits.h"
#include "platform/edits/NumberText.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridWidgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace sprout;

namespace {

bool Near(long double a, long double b, long double tolerance) { return std::fabs(a - b) <= tolerance; }

// The text the converter's edits write, read back: fixed places round to half a unit of the last place,
// scientific ones to the same relative amount.
void CheckWritten(long double value, int decimals, const QLocale &locale)
{
    const QString plain = FormatExtended(value, decimals, false, locale);
    const auto back = ParseExtended(plain, locale);
    if (!back)
        std::abort();
    const long double scale = std::fabs(value) >= 1e18L ? std::fabs(value) : 1.0L;
    const long double tolerance = scale * (0.5L * std::pow(10.0L, -decimals) + 1e-18L) + std::fabs(value) * 1e-18L;
    if (!Near(*back, value, tolerance))
        std::abort();
    const QString grouped = FormatExtended(value, decimals, true, locale);
    if (const auto read = ParseExtended(grouped, locale); read && !Near(*read, *back, tolerance))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const QLocale locales[] = {QLocale(QLocale::Russian, QLocale::Russia), QLocale::c(),
                                      QLocale(QLocale::English, QLocale::UnitedStates)};
    const QLocale &locale = locales[(data[0] & 0x7F) % 3];
    QLocale::setDefault(locale);
    const char *rest = reinterpret_cast<const char *>(data + 1);
    const QString text = (data[0] & 0x80)
                             ? QString::fromUtf16(reinterpret_cast<const char16_t *>(rest), qsizetype((size - 1) / 2))
                             : QString::fromUtf8(rest, qsizetype(size - 1));

    // The converter's reader.
    if (const auto value = ParseExtended(text, locale)) {
        if (!std::isfinite(*value))
            std::abort();
        CheckWritten(*value, 18, locale);
        CheckWritten(*value, int(size % 19), locale);
    }

    // The grid's reader: what a cell shows reads back.
    if (const auto value = ParseGridFloat(text)) {
        if (!std::isfinite(*value))
            std::abort();
        const auto back = ParseGridFloat(FormatGridFloat(*value));
        if (!back || !Near(*back, *value, std::fabs(*value) * 1e-14))
            std::abort();
    }

    // The grid's editors as the cell takes their text.
    static QLineEdit *edit = new QLineEdit;
    edit->setText(text);
    for (TGridColumnKind kind : {TGridColumnKind::Float, TGridColumnKind::Integer}) {
        TGridColumn column;
        column.Kind = kind;
        for (const std::optional<double> minimum : {std::optional<double>(), std::optional<double>(0.0)}) {
            column.MinValue = minimum;
            const QVariant v = TGridItemDelegate::EditorValue(column, edit);
            if (!v.isValid())
                continue;
            if (kind == TGridColumnKind::Float
                && (v.typeId() != QMetaType::Double || !std::isfinite(v.toDouble())
                    || (minimum && v.toDouble() < *minimum)))
                std::abort();
            if (kind == TGridColumnKind::Integer && v.typeId() != QMetaType::Int && v.typeId() != QMetaType::LongLong)
                std::abort();
        }
    }

    // The converter's float edit: a typed text is the value when it reads, otherwise the last value stays.
    static TVykFloatEdit *floatEdit = new TVykFloatEdit;
    floatEdit->SetValue(2.5L);
    floatEdit->setText(text);
    floatEdit->setModified(true);
    const long double shown = floatEdit->Value();
    const auto parsed = ParseExtended(text);
    if (parsed ? shown != *parsed : shown != 2.5L)
        std::abort();
    return 0;
}
