#include "PictureAdjustmentSettings.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

const QString kAdjustmentSection = u"Picture Adjustment"_s;
const QString kBrightnessKey = u"Brightness"_s;
const QString kContrastKey = u"Contrast"_s;
const QString kGammaKey = u"Gamma"_s;
const QString kAutoLevelsKey = u"AutoLevels"_s;

} // namespace

kerfan::PictureAdjustment LoadPictureAdjustment() {
    QSettings settings;
    settings.beginGroup(kAdjustmentSection);
    kerfan::PictureAdjustment loaded;
    loaded.nBrightness = settings.value(kBrightnessKey, 0).toInt();
    loaded.nContrast = settings.value(kContrastKey, 0).toInt();
    loaded.nGamma = settings.value(kGammaKey, 100).toInt();
    loaded.bAutoLevels = settings.value(kAutoLevelsKey, false).toBool();
    return loaded.Clamped();
}

void SavePictureAdjustment(const kerfan::PictureAdjustment& adjustment) {
    QSettings settings;
    settings.beginGroup(kAdjustmentSection);
    settings.setValue(kBrightnessKey, adjustment.nBrightness);
    settings.setValue(kContrastKey, adjustment.nContrast);
    settings.setValue(kGammaKey, adjustment.nGamma);
    settings.setValue(kAutoLevelsKey, adjustment.bAutoLevels);
}
