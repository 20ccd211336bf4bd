#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QDialog;
class QPagedPaintDevice;
class QWidget;

namespace sprout {

// Printing, page set-up and print preview. They live in the program's print library (on Qt Print Support),
// opened on the first print command, so a start of the program does not load Qt Print Support; this header
// is all the program sees of them.

// One printer at high resolution with its settings (printer, page, margins, copies), kept between the
// commands that share it. The dialogs are made here and run by the caller (through the UI runner); each
// changes this printer's settings when accepted.
class TPrinter
{
public:
    virtual ~TPrinter() = default;

    // The printer as the device the pages are painted on; its page layout is the printer's.
    virtual QPagedPaintDevice &Device() = 0;
    virtual std::unique_ptr<QDialog> NewPrintDialog(QWidget *parent) = 0;
    virtual std::unique_ptr<QDialog> NewPageSetupDialog(QWidget *parent) = 0;
    // The preview calls paint with its own device whenever it lays the pages out anew.
    virtual std::unique_ptr<QDialog> NewPreviewDialog(QWidget *parent,
                                                      std::function<void(QPagedPaintDevice &)> paint) = 0;
};

// A new printer from the print library; null when the library cannot be opened, after an error message
// (through the UI runner, over parent) that says why.
std::unique_ptr<TPrinter> NewPrinter(QWidget *parent);

// The print library's entry point; the number in its name changes with this interface, so a library left
// from another build is refused rather than called.
using TNewPrinter = TPrinter *(*)();
inline constexpr char kNewPrinterEntry[] = "SproutholdNewPrinter1";

} // namespace sprout
