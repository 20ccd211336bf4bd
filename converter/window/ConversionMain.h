#pragma once
// The converter's one window: category tree, source and target unit lists, the value edits.

#include "converter/core/Convertors.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace sprout {
class TVykCalcEdit;
class TVykFloatEdit;
class TVykPosSpinEdit;
} // namespace sprout

namespace vykset {

// The program's title: the error box's caption.
inline constexpr char16_t kApplicationTitle[] = u"Metrovine";

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Handlers. They catch nothing; the window's signal connections run them inside one boundary that
    // shows what they raise in the application's error box.
    void FormCreate();
    void UpdatePreferences();
    void UpdateDisplay(int category);
    void GoBtnClick();
    void cxButton2Click();
    void cxTreeList1FocusedNodeChanged();
    void DPSpinChange();

    // The convertor of a tree node, or none outside the nodes.
    TVykBaseConvertor *ConvertorOfNode(int node) const;
    int CategoryCount() const;

    // The text the error box shows for a message: a full stop is appended when the last character comes
    // after '.' in character code.
    static QString ErrorBoxText(const QString &message);
    // The message for a value text that is not one number; kept is the value shown instead.
    static QString RefusedNumberText(const QString &typed, const QString &kept);

    QTreeWidget *cxTreeList1 = nullptr;
    QTreeWidgetItem *cxTreeList1Column1 = nullptr; // the column's header
    QListWidget *cxListBox1 = nullptr;
    QListWidget *cxListBox2 = nullptr;
    sprout::TVykCalcEdit *FromValue = nullptr;
    sprout::TVykFloatEdit *ToValue = nullptr;
    sprout::TVykPosSpinEdit *DPSpin = nullptr;
    QPushButton *cxButton1 = nullptr;
    QPushButton *cxButton2 = nullptr;
    QGroupBox *cxGroupBox1 = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *cxLabel1 = nullptr;
    QLabel *cxLabel2 = nullptr;
    QLabel *cxLabel3 = nullptr;
    QLabel *cxLabel4 = nullptr;
    QLabel *cxLabel5 = nullptr;
    QStatusBar *dxStatusBar1 = nullptr;

    TVykTempConvertor *VykTempConvertor1 = nullptr;
    TVykDistConvertor *VykDistConvertor1 = nullptr;
    TVykMassConvertor *VykMassConvertor1 = nullptr;
    TVykVolConvertor *VykVolConvertor1 = nullptr;
    TVykAreaConvertor *VykAreaConvertor1 = nullptr;
    TVykPressureConvertor *VykPressureConvertor1 = nullptr;
    TVykVelocityConvertor *VykVelocityConvertor1 = nullptr;
    TVykAccelConvertor *VykAccelConvertor1 = nullptr;
    TVykForceConvertor *VykForceConvertor1 = nullptr;
    TVykEnergyConvertor *VykEnergyConvertor1 = nullptr;
    TVykPowerConvertor *VykPowerConvertor1 = nullptr;
    TVykFuelConvertor *VykFuelConvertor1 = nullptr;
    TVykFlowConvertor *VykFlowConvertor1 = nullptr;
    TVykTorqueConvertor *VykTorqueConvertor1 = nullptr;
    TVykRActiveConvertor *VykRActiveConvertor1 = nullptr;
    TVykFlowMassConvertor *VykFlowMassConvertor1 = nullptr;
    TVykAngleConvertor *VykAngleConvertor1 = nullptr;
    TVykTimeConvertor *VykTimeConvertor1 = nullptr;
    TVykIlluminationConvertor *VykIlluminationConvertor1 = nullptr;
    TVykLuminousConvertor *VykLuminousConvertor1 = nullptr;
    TVykLuminanceConvertor *VykLuminanceConvertor1 = nullptr;
    TVykLumFluxConvertor *VykLumFluxConvertor1 = nullptr;
    TVykAngVelConvertor *VykAngVelConvertor1 = nullptr;
    TVykDensityConvertor *VykDensityConvertor1 = nullptr;
    TVykComputerConvertor *VykComputerConvertor1 = nullptr;
    TVykDataRateConvertor *VykDataRateConvertor1 = nullptr;
    TVykAngAccelConvertor *VykAngAccelConvertor1 = nullptr;
    TVykVisDynConvertor *VykVisDynConvertor1 = nullptr;
    TVykVisKinConvertor *VykVisKinConvertor1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateConvertors();
    void CreateControls();
    void ConnectHandlers();
    void Guarded(const std::function<void()> &handler);
    void ShowError(const QString &message);
    int FocusedCategory() const;
    void ShowKeptResult(TVykBaseConvertor &convertor, long double refused);

    QList<TVykBaseConvertor *> fNodes; // in tree order
    std::optional<long double> fConverted; // the value converted last
    bool fFilling = false;             // lists are being filled or moved by the program
    bool fClosing = false;             // children are going: focus moves must not convert
    bool fConvertAfterClick = false;   // the value edit was left by a click still going on
    QSet<QListWidget *> fMovedWhilePressed; // lists whose unit changed under a held mouse button
};

} // namespace vykset
