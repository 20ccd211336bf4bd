// The print library: TPrinter on Qt Print Support, and its entry point (see Printing.h).
#include "platform/print/Printing.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <type_traits>

namespace sprout {
namespace {

// Owns one QPrinter for its whole life; every dialog made here points at that printer, so settings
// the user accepts stay for later commands, and no dialog may outlive this object.
class TQtPrinter : public TPrinter
{
public:
    TQtPrinter() : fPrinter(QPrinter::HighResolution) {}

    QPagedPaintDevice &Device() override { return fPrinter; }
    std::unique_ptr<QDialog> NewPrintDialog(QWidget *parent) override
    {
        return std::make_unique<QPrintDialog>(&fPrinter, parent);
    }
    std::unique_ptr<QDialog> NewPageSetupDialog(QWidget *parent) override
    {
        return std::make_unique<QPageSetupDialog>(&fPrinter, parent);
    }
    std::unique_ptr<QDialog> NewPreviewDialog(QWidget *parent,
                                              std::function<void(QPagedPaintDevice &)> paint) override
    {
        auto dialog = std::make_unique<QPrintPreviewDialog>(&fPrinter, parent);
        // The lambda takes ownership of paint; the dialog is the connection's context, so the
        // connection ends with the dialog, and paint gets the preview's own printer as its paged
        // device.
        QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
                         [paint = std::move(paint)](QPrinter *printer) { paint(*printer); });
        return dialog;
    }

private:
    QPrinter fPrinter;
};

} // namespace
} // namespace sprout

// extern "C" keeps the name unmangled so a lookup by the kNewPrinterEntry string finds it.
extern "C" Q_DECL_EXPORT sprout::TPrinter *SproutholdNewPrinter1() { return new sprout::TQtPrinter; }

// Fails the build if the entry point's signature drifts from the type the loader casts it to.
static_assert(std::is_same_v<decltype(&SproutholdNewPrinter1), sprout::TNewPrinter>);
