#pragma once

#include "WidthLimitSettings.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// "缝宽限值": the limits as typed, a colour for each class they make, and whether the outputs mark
// them. Input that cannot be limits is named below the field and OK stays disabled.
class CWidthLimitsDlg : public QDialog {
    Q_OBJECT

public:
    // Asks for a colour starting from `initial`; an invalid colour when none was chosen.
    using ColourChooser = std::function<QColor(QWidget* owner, const QColor& initial)>;

    CWidthLimitsDlg(const WidthLimitSettings& settings, QWidget* parent = nullptr,
                    ColourChooser chooseColour = ChooseColourWithDialog);

    // What the dialog holds; meaningful once it was accepted.
    WidthLimitSettings Settings() const;

    QLineEdit* LimitsEdit() const { return m_pLimitsEdit; }
    QLabel* RefusalLabel() const { return m_pRefusal; }
    QCheckBox* MarkOutputsBox() const { return m_pMarkOutputs; }
    QPushButton* OkButton() const;
    // The colour button of class k.
    QPushButton* ColourButton(int k) const;

    static QColor ChooseColourWithDialog(QWidget* owner, const QColor& initial);

private:
    void OnLimitsEdited();
    // One row per class: what it holds and its colour.
    void ShowClassRows();
    void OnColourClicked(int k);

    ColourChooser m_chooseColour;
    QLineEdit* m_pLimitsEdit = nullptr;
    QLabel* m_pRefusal = nullptr;
    QGridLayout* m_pClassRows = nullptr;
    QCheckBox* m_pMarkOutputs = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
    std::vector<double> m_limits; // the last limits typed that could be taken
    std::vector<QColor> m_colours;
    std::vector<QPushButton*> m_colourButtons;
};
