#pragma once

#include "PrintJob.h"

#include "render/PictureDecoder.h"

#include <QFuture>
#include <QImage>

#include <map>
#include <vector>

namespace kerfan {

class PdfJpegImages;

// A picture for the painter: `image` drawn stretched to `size`, the picture's own size; when
// null, `problem` tells why.
struct PrintedImage {
    QImage image;
    QSize size;
    PictureProblem problem;
};

// The pictures of a job for its painter, in drawing order. While one is drawn the next is
// decoded in the background, so the decode overlaps the device's own work on the picture and
// at most two decoded pictures are held at any time.
class PrintPictures {
public:
    // With `jpegs`, the JPEG pictures it can hold are not decoded but drawn as its placeholders.
    explicit PrintPictures(const PrintJob& job, PdfJpegImages* jpegs = nullptr);
    ~PrintPictures();
    PrintPictures(const PrintPictures&) = delete;
    PrintPictures& operator=(const PrintPictures&) = delete;

    // The decoded picture of a picture item, opaque, or its placeholder; null for a point without
    // one. Items asked for out of order are decoded there and then.
    PrintedImage Take(const PrintPageItemInfo& item);

    // The pictures taken so far that could not be read or were refused for their size, one per
    // item; a report with any of them is not the whole report.
    std::vector<PictureProblem> Problems() const;

private:
    void DecodeAhead(std::size_t index);

    const PrintJob& m_job;
    std::map<const PrintPageItemInfo*, PrintedImage> m_placeholders;
    std::vector<const PrintPageItemInfo*> m_order; // the items to decode
    std::size_t m_nAhead = 0; // the item m_ahead decodes; m_order.size() for none
    QFuture<DecodedPicture> m_ahead;
    std::map<const PrintPageItemInfo*, PictureProblem> m_problems;
};

// A picture as the printed page draws it, decoded now.
DecodedPicture DecodePrintedPicture(const IMAGEINFO& point);

} // namespace kerfan
