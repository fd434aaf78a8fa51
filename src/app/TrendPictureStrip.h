#pragma once

#include "model/PictureAdjustment.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace kerfan {
struct TrendSeries;
struct TrendPoint;
} // namespace kerfan

// A point's pictures of every round side by side, each with its caliper marks and width as the
// export draws them, under the round's date; a round without the point shows "未测".
// Double-clicking a picture asks to open its round there.
class CTrendPictureStrip : public QWidget {
    Q_OBJECT

public:
    explicit CTrendPictureStrip(QWidget* parent = nullptr);

    // Reads the point's pictures from the rounds' files.
    void ShowPoint(const kerfan::TrendSeries& series, const kerfan::TrendPoint& point);
    void Clear();
    // How the pictures are shown, as in the main window; marks and widths are drawn into them
    // and so are adjusted with them.
    void SetPictureAdjustment(const kerfan::PictureAdjustment& adjustment);

    // The cell of round r, for tests and clicks.
    QRect CellRect(int nRound) const;
    int RoundCount() const { return static_cast<int>(m_cells.size()); }
    // The picture drawn in round r's cell; null for a gap or a picture that is gone.
    const QImage& Picture(int nRound) const {
        return m_cells[static_cast<std::size_t>(nRound)].image;
    }

    QSize sizeHint() const override;

signals:
    void roundActivated(int nRound);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Cell {
        QString strCaption;
        QImage image;
        QString strMissing; // why there is no picture
        bool bMeasured = false;
        bool bGrown = false;
    };
    std::vector<Cell> m_cells;
    kerfan::PictureAdjustment m_adjustment;
};
