#include "converter/window/ConversionMain.h"

#include "converter/core/MathErrors.h"
#include "converter/window/ConverterIcon.h"
#include "platform/edits/NumberEdits.h"
#include "platform/seams/UiRunner.h"

#include <QApplication>
#include <QCollator>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace vykset {

namespace {

constexpr int kClientWidth = 1087;
constexpr int kClientHeight = 533;
constexpr int kIndicatorWidth = 12;
constexpr int kSmallestRowFont = 11; // pixels; smaller is hard to read

// Colours as RGB; the preferences give them as $BBGGRR.
const QColor kFocusColor(0x00, 0xFF, 0xFF);    // $FFFF00
const QColor kReadOnlyColor(0xF0, 0xFF, 0xFF); // $FFFFF0
const QColor kSelectedRow(0x7C, 0xBD, 0xE9);   // $E9BD7C
const QColor kOtherRow(0xC9, 0xC9, 0xC9);      // $C9C9C9

QFont ArialFont(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// Category rows: the row indicator (a triangle at the focused row) left of the caption, and the fixed
// row colours, the selected one also while the tree is inactive.
class TCategoryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? kSelectedRow : kOtherRow);
        QRect indicator = option.rect;
        indicator.setWidth(kIndicatorWidth);
        painter->fillRect(indicator, kOtherRow.darker(112));
        if (selected) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(Qt::black);
            const QPoint c = indicator.center();
            const QPolygon triangle({QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 3, c.y()),
                                     QPoint(c.x() - 2, c.y() + 4)});
            painter->drawPolygon(triangle);
        }
        painter->setPen(Qt::black);
        // A long caption ("Скорость передачи данных") is set a little smaller rather than cut.
        const QRect text = option.rect.adjusted(kIndicatorWidth + 4, 0, -2, 0);
        const QString caption = index.data().toString();
        QFont font = option.font;
        while (font.pixelSize() > kSmallestRowFont && QFontMetrics(font).horizontalAdvance(caption) > text.width())
            font.setPixelSize(font.pixelSize() - 1);
        painter->setFont(font);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(font).elidedText(caption, Qt::ElideRight, text.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), 19));
        return size;
    }
};

// The swap button's picture: two arrows pointing opposite ways.
QIcon SwapIcon()
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x2A, 0x6F, 0xB8), 2);
    p.setPen(pen);
    p.drawLine(2, 6, 14, 6);
    p.drawLine(10, 2, 14, 6);
    p.drawLine(10, 10, 14, 6);
    pen.setColor(QColor(0xC0, 0x50, 0x30));
    p.setPen(pen);
    p.drawLine(16, 12, 4, 12);
    p.drawLine(8, 8, 4, 12);
    p.drawLine(8, 16, 4, 12);
    return QIcon(pixmap);
}

int OrdinalOf(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    CreateConvertors();
    CreateControls();
    ConnectHandlers();
    // The end of any click in the program (the lists' releases among them): a value left by that click
    // converts then.
    qApp->installEventFilter(this);
    Guarded([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    // The convertors go before the edits: a focus change while the controls are destroyed must not reach
    // them.
    fClosing = true;
}

void TForm1::CreateConvertors()
{
    VykTempConvertor1 = new TVykTempConvertor(this);
    VykDistConvertor1 = new TVykDistConvertor(this);
    VykMassConvertor1 = new TVykMassConvertor(this);
    VykVolConvertor1 = new TVykVolConvertor(this);
    VykAreaConvertor1 = new TVykAreaConvertor(this);
    VykPressureConvertor1 = new TVykPressureConvertor(this);
    VykVelocityConvertor1 = new TVykVelocityConvertor(this);
    VykAccelConvertor1 = new TVykAccelConvertor(this);
    VykForceConvertor1 = new TVykForceConvertor(this);
    VykEnergyConvertor1 = new TVykEnergyConvertor(this);
    VykPowerConvertor1 = new TVykPowerConvertor(this);
    VykFuelConvertor1 = new TVykFuelConvertor(this);
    VykFlowConvertor1 = new TVykFlowConvertor(this);
    VykTorqueConvertor1 = new TVykTorqueConvertor(this);
    VykRActiveConvertor1 = new TVykRActiveConvertor(this);
    VykFlowMassConvertor1 = new TVykFlowMassConvertor(this);
    VykAngleConvertor1 = new TVykAngleConvertor(this);
    VykTimeConvertor1 = new TVykTimeConvertor(this);
    VykIlluminationConvertor1 = new TVykIlluminationConvertor(this);
    VykLuminousConvertor1 = new TVykLuminousConvertor(this);
    VykLuminanceConvertor1 = new TVykLuminanceConvertor(this);
    VykLumFluxConvertor1 = new TVykLumFluxConvertor(this);
    VykAngVelConvertor1 = new TVykAngVelConvertor(this);
    VykDensityConvertor1 = new TVykDensityConvertor(this);
    VykComputerConvertor1 = new TVykComputerConvertor(this);
    VykDataRateConvertor1 = new TVykDataRateConvertor(this);
    VykAngAccelConvertor1 = new TVykAngAccelConvertor(this);
    VykVisDynConvertor1 = new TVykVisDynConvertor(this);
    VykVisKinConvertor1 = new TVykVisKinConvertor(this);
    fNodes = {VykTempConvertor1,     VykDistConvertor1,      VykMassConvertor1,
              VykAreaConvertor1,     VykVolConvertor1,       VykPressureConvertor1,
              VykVelocityConvertor1, VykAccelConvertor1,     VykForceConvertor1,
              VykEnergyConvertor1,   VykPowerConvertor1,     VykFuelConvertor1,
              VykFlowConvertor1,     VykFlowMassConvertor1,  VykTorqueConvertor1,
              VykRActiveConvertor1,  VykAngleConvertor1,     VykTimeConvertor1,
              VykIlluminationConvertor1, VykLuminousConvertor1, VykLuminanceConvertor1,
              VykLumFluxConvertor1,  VykAngVelConvertor1,    VykDensityConvertor1,
              VykComputerConvertor1, VykDataRateConvertor1,  VykAngAccelConvertor1,
              VykVisDynConvertor1,   VykVisKinConvertor1};
}

void TForm1::CreateControls()
{
    setWindowTitle(QStringLiteral(u"Ковертер величин"));
    setWindowIcon(ConverterIcon());
    // Fixed single border: system menu and minimise only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(ArialFont(11));

    const QFont labelFont = ArialFont(15);

    // ---- values frame ----
    cxGroupBox1 = new QGroupBox(QStringLiteral(u"Значения"), this);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    cxGroupBox1->setFont(labelFont);
    cxGroupBox1->setGeometry(8, 4, kClientWidth - 16, 55);

    cxLabel1 = new QLabel(QStringLiteral(u"Исходное"), cxGroupBox1);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    FromValue = new sprout::TVykCalcEdit(cxGroupBox1);
    FromValue->setObjectName(QStringLiteral("FromValue"));
    cxLabel2 = new QLabel(QStringLiteral(u"Целевое"), cxGroupBox1);
    cxLabel2->setObjectName(QStringLiteral("cxLabel2"));
    ToValue = new sprout::TVykFloatEdit(cxGroupBox1);
    ToValue->setObjectName(QStringLiteral("ToValue"));
    cxButton1 = new QPushButton(QStringLiteral(u"Конвертировать"), cxGroupBox1);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2 = new QPushButton(cxGroupBox1);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    cxButton2->setIcon(SwapIcon());
    // Enter presses a focused button as the space bar does; outside a dialog a button ignores it otherwise.
    for (QPushButton *button : {cxButton1, cxButton2})
        button->setAutoDefault(true);
    DPSpin = new sprout::TVykPosSpinEdit(cxGroupBox1);
    DPSpin->setObjectName(QStringLiteral("DPSpin"));
    cxLabel3 = new QLabel(QStringLiteral(u"знаков после запятой"), cxGroupBox1);
    cxLabel3->setObjectName(QStringLiteral("cxLabel3"));

    for (QLabel *label : {cxLabel1, cxLabel2, cxLabel3})
        label->setFont(labelFont);
    for (QWidget *edit : std::initializer_list<QWidget *>{FromValue, ToValue, DPSpin})
        edit->setFont(ArialFont(13));

    // Left to right across the frame, each control centred on one line.
    {
        const int rowTop = 22;
        const int rowHeight = 25;
        const int gap = 4;
        int x = 6;
        auto place = [&](QWidget *w, int width) {
            w->setGeometry(x, rowTop, width, rowHeight);
            x += width + gap;
        };
        auto labelWidth = [](QLabel *l) { return QFontMetrics(l->font()).horizontalAdvance(l->text()) + 2; };
        place(cxLabel1, labelWidth(cxLabel1));
        place(FromValue, 300);
        place(cxLabel2, labelWidth(cxLabel2));
        place(ToValue, 279);
        place(cxButton1, 130);
        place(cxButton2, 30);
        place(DPSpin, 55);
        // The last label gets what is left of the line; when its text is wider it goes onto two lines in the
        // frame's full height, set smaller only as far as needed to stay readable.
        const int room = std::max(10, cxGroupBox1->width() - x - 2);
        if (QFontMetrics(cxLabel3->font()).horizontalAdvance(cxLabel3->text()) <= room) {
            place(cxLabel3, room);
        } else {
            const int top = 16;
            const int height = cxGroupBox1->height() - top - 2;
            QFont font = cxLabel3->font();
            auto fits = [&](const QFont &f) {
                return QFontMetrics(f).boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, cxLabel3->text())
                           .height() <= height;
            };
            while (font.pixelSize() > kSmallestRowFont && !fits(font))
                font.setPixelSize(font.pixelSize() - 1);
            cxLabel3->setFont(font);
            cxLabel3->setWordWrap(true);
            cxLabel3->setGeometry(x, top, room, height);
        }
    }

    FromValue->SetValue(1);
    FromValue->SetDecimalPlaces(8);
    FromValue->SetThousandsSeparators(true);
    FromValue->setToolTip(QStringLiteral("Value to convert From. Choose it's unit type below."));

    ToValue->setReadOnly(true);
    ToValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ToValue->SetDecimalPlaces(8);
    ToValue->SetThousandsSeparators(true);
    ToValue->setToolTip(QStringLiteral("Value to convert To. Choose it's unit type below."));

    DPSpin->setRange(0, 18);
    DPSpin->setToolTip(QStringLiteral("Number of Decimal Places for Display"));

    // ---- panel: tree and the two lists ----
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 63, kClientWidth, kClientHeight - 63 - 20);

    cxTreeList1 = new QTreeWidget(Panel1);
    cxTreeList1->setObjectName(QStringLiteral("cxTreeList1"));
    cxTreeList1->setGeometry(8, 8, 225, 435);
    cxTreeList1->setColumnCount(1);
    cxTreeList1->setHeaderLabels({QStringLiteral(u"Категории")});
    cxTreeList1Column1 = cxTreeList1->headerItem();
    cxTreeList1->header()->setStretchLastSection(true);
    cxTreeList1->header()->setSectionsMovable(false);
    cxTreeList1->header()->setFont(labelFont);
    cxTreeList1->setRootIsDecorated(false);
    cxTreeList1->setItemsExpandable(false);
    cxTreeList1->setIndentation(0);
    cxTreeList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxTreeList1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxTreeList1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxTreeList1->setItemDelegate(new TCategoryDelegate(cxTreeList1));
    QFont rowFont(QStringLiteral("Tahoma"));
    rowFont.setPixelSize(15);
    cxTreeList1->setFont(rowFont);
    cxTreeList1->header()->setFont(labelFont);
    {
        QPalette palette = cxTreeList1->palette();
        palette.setColor(QPalette::Base, kOtherRow);
        palette.setColor(QPalette::Text, Qt::black);
        cxTreeList1->setPalette(palette);
    }
    static const char16_t *const captions[] = {
        u"Температура", u"Дистанция", u"Масса", u"Площадь",
        // the volume category, which the old caption called "sound"
        u"Объём", u"Давление", u"Скорость", u"Ускорение", u"Сила", u"Энергия", u"Мощность",
        u"Потребление топлива", u"Поток", u"Поток (масс)", u"Крутящий момент", u"Радиоактивность", u"Углы",
        u"Время", u"Освещение", u"Сила света", u"Яркость", u"Световой поток", u"Угловая скорость",
        u"Плотность", u"Хранение данных", u"Скорость передачи данных", u"Угловое ускорение",
        u"Вязкость (динам.)", u"Вязкость (кинемат.)"};
    for (int i = 0; i < int(fNodes.size()); ++i) {
        auto *item = new QTreeWidgetItem(cxTreeList1, {QString::fromUtf16(captions[i])});
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }

    cxLabel4 = new QLabel(QStringLiteral(u"Исходные"), Panel1);
    cxLabel4->setObjectName(QStringLiteral("cxLabel4"));
    cxLabel4->setFont(labelFont);
    cxLabel4->setGeometry(241, 8, 417, 22);
    cxLabel5 = new QLabel(QStringLiteral(u"Целевые"), Panel1);
    cxLabel5->setObjectName(QStringLiteral("cxLabel5"));
    cxLabel5->setFont(labelFont);
    cxLabel5->setGeometry(666, 8, 417, 22);

    cxListBox1 = new QListWidget(Panel1);
    cxListBox1->setObjectName(QStringLiteral("cxListBox1"));
    cxListBox1->setGeometry(241, 35, 417, 408);
    cxListBox2 = new QListWidget(Panel1);
    cxListBox2->setObjectName(QStringLiteral("cxListBox2"));
    cxListBox2->setGeometry(666, 35, 417, 408);
    for (QListWidget *list : {cxListBox1, cxListBox2}) {
        list->setFont(labelFont);
        list->setUniformItemSizes(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setStyleSheet(QStringLiteral("QListWidget::item { height: 17px; }"));
        // A click on the empty part of a list would clear the highlight while its unit stays in use.
        connect(list, &QListWidget::itemSelectionChanged, list, [list] {
            if (list->selectedItems().isEmpty() && list->currentItem())
                list->currentItem()->setSelected(true);
        });
    }

    dxStatusBar1 = new QStatusBar(this);
    dxStatusBar1->setObjectName(QStringLiteral("dxStatusBar1"));
    dxStatusBar1->setSizeGripEnabled(false);
    dxStatusBar1->setGeometry(0, kClientHeight - 20, kClientWidth, 20);

    // Tab order: tree, source list, target list, Convert, decimals, value, swap. ToValue takes none.
    ToValue->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(cxTreeList1, cxListBox1);
    setTabOrder(cxListBox1, cxListBox2);
    setTabOrder(cxListBox2, cxButton1);
    setTabOrder(cxButton1, DPSpin);
    setTabOrder(DPSpin, FromValue);
    setTabOrder(FromValue, cxButton2);
}

void TForm1::ConnectHandlers()
{
    // A list's click: the mouse release, or a keyboard move of the selection (a press that moves it is
    // followed by its click, which does the work once).
    // A press on one unit that is let go over another moves the selection without a click: it converts
    // when the button goes up.
    for (QListWidget *list : {cxListBox1, cxListBox2}) {
        connect(list, &QListWidget::itemClicked, this, [this, list] {
            fMovedWhilePressed.remove(list);
            Guarded([this] { GoBtnClick(); });
        });
        connect(list, &QListWidget::currentRowChanged, this, [this, list] {
            if (fFilling)
                return;
            if (QApplication::mouseButtons() == Qt::NoButton)
                Guarded([this] { GoBtnClick(); });
            else
                fMovedWhilePressed.insert(list);
        });
    }
    connect(cxButton1, &QPushButton::clicked, this, [this] { Guarded([this] { GoBtnClick(); }); });
    // Left by a press of the mouse button, the value is meant for what that click picks (a category, a unit):
    // it converts after the click, unless the click converted it already. Converted at once, it met the
    // units being left, whose refusal put the value before it back in the edit.
    connect(FromValue, &sprout::TVykFloatEdit::Exited, this, [this] {
        if (QApplication::mouseButtons() != Qt::NoButton)
            fConvertAfterClick = true;
        else
            Guarded([this] { GoBtnClick(); });
    });
    // Enter and the calculator's OK convert as the button does, and a result is never left beside a value
    // being typed that it was not computed from.
    connect(FromValue, &sprout::TVykFloatEdit::Entered, this, [this] { Guarded([this] { GoBtnClick(); }); });
    connect(FromValue, &QLineEdit::textEdited, ToValue, &QLineEdit::clear);
    connect(FromValue, &sprout::TVykFloatEdit::TextRefused, this, [this](const QString &text) {
        if (!fClosing)
            ShowError(RefusedNumberText(text, FromValue->text()));
    });
    connect(cxButton2, &QPushButton::clicked, this, [this] { Guarded([this] { cxButton2Click(); }); });
    connect(cxTreeList1, &QTreeWidget::currentItemChanged, this,
            [this] { Guarded([this] { cxTreeList1FocusedNodeChanged(); }); });
    connect(DPSpin, &QSpinBox::valueChanged, this, [this] { Guarded([this] { DPSpinChange(); }); });
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && fConvertAfterClick) {
        // After the click has been handled: its own conversion, if any, has cleared the flag.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (std::exchange(fConvertAfterClick, false))
                    Guarded([this] { GoBtnClick(); });
            },
            Qt::QueuedConnection);
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        for (QListWidget *list : {cxListBox1, cxListBox2}) {
            if (watched != list->viewport())
                continue;
            // After the list has handled the release: a click on the unit has converted already.
            QMetaObject::invokeMethod(
                this,
                [this, list] {
                    if (fMovedWhilePressed.remove(list))
                        Guarded([this] { GoBtnClick(); });
                },
                Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::Guarded(const std::function<void()> &handler)
{
    if (fClosing)
        return;
    try {
        handler();
    } catch (const EMathError &e) {
        ShowError(e.Message());
    } catch (const std::exception &e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void TForm1::ShowError(const QString &message)
{
    sprout::UiRunner().MessageBox(this, sprout::TMsgKind::Error, QString::fromUtf16(kApplicationTitle),
                                  ErrorBoxText(message), sprout::mbOK);
}

QString TForm1::RefusedNumberText(const QString &typed, const QString &kept)
{
    // A long pasted text is shown by its start only, so the box stays readable.
    constexpr int kShown = 40;
    const QString shown = typed.size() > kShown ? typed.left(kShown) + QStringLiteral(u"…") : typed;
    const QString what = typed.trimmed().isEmpty() ? QStringLiteral(u"Значение не введено")
                                                   : QStringLiteral(u"«%1» не является числом").arg(shown);
    return what + QStringLiteral(u". Оставлено прежнее значение %1").arg(kept);
}

QString TForm1::ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

TVykBaseConvertor *TForm1::ConvertorOfNode(int node) const
{
    return node >= 0 && node < fNodes.size() ? fNodes.at(node) : nullptr;
}

int TForm1::CategoryCount() const
{
    return int(fNodes.size());
}

int TForm1::FocusedCategory() const
{
    QTreeWidgetItem *item = cxTreeList1->currentItem();
    return item ? cxTreeList1->indexOfTopLevelItem(item) : -1;
}

void TForm1::FormCreate()
{
    UpdatePreferences();
    cxTreeList1->setCurrentItem(cxTreeList1->topLevelItem(0));
    DPSpin->setValue(8);
    UpdateDisplay(0);
}

void TForm1::UpdatePreferences()
{
    FromValue->SetFocusColor(kFocusColor);
    DPSpin->SetFocusColor(kFocusColor);
    ToValue->SetReadOnlyColor(kReadOnlyColor);
    ToValue->setFocusPolicy(Qt::ClickFocus); // not a tab stop
}

void TForm1::UpdateDisplay(int category)
{
    const TVykBaseConvertor *convertor = ConvertorOfNode(category);
    TVykUnitList units = convertor ? convertor->UnitList(false) : TVykUnitList();

    QCollator collator; // the user's locale
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(units.begin(), units.end(), [&collator](const TVykUnitItem &a, const TVykUnitItem &b) {
        return collator.compare(a.Name, b.Name) < 0;
    });

    fFilling = true;
    for (QListWidget *list : {cxListBox1, cxListBox2}) {
        list->clear();
        for (const TVykUnitItem &unit : units) {
            auto *item = new QListWidgetItem(unit.Name, list);
            item->setData(Qt::UserRole, unit.Ordinal);
        }
        if (list->count() > 0)
            list->setCurrentRow(0);
        list->scrollToTop();
    }
    fFilling = false;
}

void TForm1::GoBtnClick()
{
    fConvertAfterClick = false;
    // A typed text that is not a number is refused with a message, and the value before it is converted.
    FromValue->Settle();
    const long double value = FromValue->Value();
    TVykBaseConvertor *convertor = ConvertorOfNode(FocusedCategory());
    long double result = 0;
    if (convertor) {
        // The value and both units at once: one by one, a new value was first converted with the units
        // the category had when last shown, and their error came up for units no longer chosen. An
        // unchanged input after a failed conversion converts (and fails) again.
        try {
            convertor->Assign(value, OrdinalOf(cxListBox1), OrdinalOf(cxListBox2));
        } catch (...) {
            ShowKeptResult(*convertor, value);
            throw; // its message
        }
        result = convertor->ValueOut();
    }
    fConverted = value;
    ToValue->SetValue(result);
}

void TForm1::ShowKeptResult(TVykBaseConvertor &convertor, long double refused)
{
    // A refused value is not left beside the result of another (-300 beside the 278,15 of 5 °C): the edit
    // goes back to the value converted last and shows its result in the units chosen; where these units
    // refuse that value too, no result is shown.
    if (fConverted && (*fConverted < refused || *fConverted > refused)) {
        FromValue->SetValue(*fConverted);
        try {
            convertor.Assign(*fConverted, OrdinalOf(cxListBox1), OrdinalOf(cxListBox2));
            ToValue->SetValue(convertor.ValueOut());
            return;
        } catch (...) {
            // the units refuse it as well: told once, by the refusal of the value typed
        }
    }
    ToValue->clear();
}

void TForm1::cxButton2Click()
{
    const int source = cxListBox1->currentRow();
    const int target = cxListBox2->currentRow();
    fFilling = true;
    cxListBox1->setCurrentRow(target);
    cxListBox2->setCurrentRow(source);
    fFilling = false;
    for (QListWidget *list : {cxListBox1, cxListBox2}) {
        if (QListWidgetItem *item = list->currentItem())
            list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
    GoBtnClick();
}

void TForm1::cxTreeList1FocusedNodeChanged()
{
    UpdateDisplay(FocusedCategory());
    GoBtnClick();
}

void TForm1::DPSpinChange()
{
    FromValue->SetDecimalPlaces(DPSpin->value());
    ToValue->SetDecimalPlaces(DPSpin->value());
}

} // namespace vykset
