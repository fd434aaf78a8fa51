#include "WidthLimitSettings.h"

#include "model/WidthLimitsText.h"

#include <QColor>
#include <QSettings>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString kLimitsSection = u"Width Limits"_s;
const QString kLimitsKey = u"Limits"_s;
const QString kColoursKey = u"Colours"_s;
const QString kMarkOutputsKey = u"MarkOutputs"_s;

// One colour per class, or none at all: a list that does not fit the limits is not used.
std::vector<std::uint32_t> ColoursFrom(const QStringList& names, std::size_t nClasses) {
    std::vector<std::uint32_t> colours = kerfan::DefaultWidthClassColours(nClasses);
    if (static_cast<std::size_t>(names.size()) != nClasses)
        return colours;
    for (std::size_t k = 0; k < nClasses; ++k) {
        const QColor colour = QColor::fromString(names[static_cast<qsizetype>(k)]);
        if (colour.isValid())
            colours[k] = colour.rgb() & 0xFFFFFFU;
    }
    return colours;
}

} // namespace

WidthLimitSettings LoadWidthLimitSettings() {
    QSettings settings;
    settings.beginGroup(kLimitsSection);
    WidthLimitSettings loaded;
    const kerfan::ParsedWidthLimits parsed =
        kerfan::ParseWidthLimits(settings.value(kLimitsKey).toString().toStdString());
    if (parsed.refusal == kerfan::WidthLimitsRefusal::None)
        loaded.limits.arrLimits = parsed.arrLimits;
    loaded.limits.arrColours =
        ColoursFrom(settings.value(kColoursKey).toStringList(), loaded.limits.arrLimits.size() + 1);
    loaded.bMarkOutputs = settings.value(kMarkOutputsKey, false).toBool();
    return loaded;
}

void SaveWidthLimitSettings(const WidthLimitSettings& saved) {
    QSettings settings;
    settings.beginGroup(kLimitsSection);
    settings.setValue(kLimitsKey,
                      QString::fromStdString(kerfan::LimitsText(saved.limits.arrLimits)));
    QStringList colours;
    for (const std::uint32_t colour : saved.limits.arrColours)
        colours.append(QColor::fromRgb(colour).name());
    settings.setValue(kColoursKey, colours);
    settings.setValue(kMarkOutputsKey, saved.bMarkOutputs);
}
