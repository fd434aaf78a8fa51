#pragma once

#include "PrintJob.h"

#include <QFuture>
#include <QImage>

#include <vector>

namespace kerfan {

// The pictures of a job for its painter, in drawing order. While one is drawn the next is
// decoded in the background, so the decode overlaps the device's own work on the picture and
// at most two decoded pictures are held at any time.
class PrintPictures {
public:
    explicit PrintPictures(const PrintJob& job);
    ~PrintPictures();
    PrintPictures(const PrintPictures&) = delete;
    PrintPictures& operator=(const PrintPictures&) = delete;

    // The decoded picture of a picture item, opaque; null for a point without one. Items asked
    // for out of order are decoded there and then.
    QImage Take(const PrintPageItemInfo& item);

private:
    void DecodeAhead(std::size_t index);

    const PrintJob& m_job;
    std::vector<const PrintPageItemInfo*> m_order;
    std::size_t m_nAhead = 0; // the item m_ahead decodes; m_order.size() for none
    QFuture<QImage> m_ahead;
};

// A picture as the printed page draws it, decoded now.
QImage DecodePrintedPicture(const IMAGEINFO& point);

} // namespace kerfan
