#pragma once

#include <QWidget>

class QCheckBox;
class CViewTree;

// The control panel's client area: the "全选" box at the top left of a strip across the
// top, the tree below the strip inside a one-pixel frame.
class CClassViewPane : public QWidget {
    Q_OBJECT

public:
    explicit CClassViewPane(QWidget* parent = nullptr);

    CViewTree* Tree() const { return m_wndTree; }
    QCheckBox* CheckAll() const { return m_wndCheckAll; }

    // The pane's first size when it is docked.
    QSize sizeHint() const override { return {180, 300}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CViewTree* m_wndTree;
    QCheckBox* m_wndCheckAll;
};
