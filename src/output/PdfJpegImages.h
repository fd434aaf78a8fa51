#pragma once

#include "model/ImageInfo.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kerfan {

// JPEG pictures go into a PDF as their own bytes. Qt's PDF engine would decode each and encode it
// again, which costs more than the rest of the report and loses a little of the picture. So each
// is drawn as a small placeholder, and when the PDF is written out the placeholder's image object
// is swapped for the picture's bytes.
class PdfJpegImages {
public:
    // The placeholder to draw in place of `picture`, stretched to the picture's own size, which
    // goes to `size`; null, and `size` untouched, when the picture is not a JPEG a PDF can hold
    // as it is.
    QImage Add(PictureRef picture, QSize& size);

    // Writes `drawn`, a PDF that QPdfWriter drew with the placeholders, through `write`, each
    // placeholder replaced by its picture. False, with the reason in `error`, when `drawn` is not
    // laid out as QPdfWriter writes, a placeholder is missing from it, or `write` fails.
    bool Write(const QByteArray& drawn, const std::function<bool(std::string_view)>& write,
               std::string& error) const;

private:
    struct Picture {
        PictureRef bytes;
        QSize size;
        bool bGrey = false;
    };
    std::vector<Picture> m_pictures; // a placeholder is as wide as its index + 1, one pixel high
};

} // namespace kerfan
