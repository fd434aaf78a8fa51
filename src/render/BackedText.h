#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace kerfan {

// One line of text in its band, on a light backing just as large as the text, so that it reads
// on dark, wet or grey concrete alike. For the screen: paper and bitmaps keep their own captions.
void DrawBackedText(QPainter& painter, const QRect& band, int flags, const QString& text);

} // namespace kerfan
