#include "CrackReadBatch.h"

#include "render/PointReader.h"

#include <QtConcurrent/QtConcurrentMap>

CCrackReadBatch::CCrackReadBatch(const kerfan::CKerfanDoc& doc,
                                 const std::vector<std::pair<int, int>>& places, QObject* parent)
    : QObject(parent) {
    m_jobs.reserve(places.size());
    for (const auto& [nComp, nPoint] : places) {
        const kerfan::COMPOTENT* component = doc.Component(nComp);
        if (!doc.Point(nComp, nPoint))
            continue;
        const auto& point = component->arrPoints[static_cast<std::size_t>(nPoint)];
        m_jobs.push_back({point.Share(), *point, component->fScale});
    }
    connect(&m_watcher, &QFutureWatcherBase::progressValueChanged, this,
            &CCrackReadBatch::progressed);
    connect(&m_watcher, &QFutureWatcherBase::finished, this,
            [this] { emit finished(m_watcher.isCanceled()); });
}

CCrackReadBatch::~CCrackReadBatch() {
    // The workers read the jobs: they end first.
    m_watcher.cancel();
    m_watcher.waitForFinished();
}

void CCrackReadBatch::Start() {
    m_watcher.setFuture(QtConcurrent::mapped(
        m_jobs, [](const Job& job) { return kerfan::ReadPoint(job.snapshot, job.fScale); }));
}

std::vector<std::shared_ptr<const kerfan::IMAGEINFO>> CCrackReadBatch::Points() const {
    std::vector<std::shared_ptr<const kerfan::IMAGEINFO>> points;
    points.reserve(m_jobs.size());
    for (const Job& job : m_jobs)
        points.push_back(job.point);
    return points;
}

std::vector<kerfan::CKerfanDoc::PlacedReading> CCrackReadBatch::Readings() const {
    std::vector<kerfan::CKerfanDoc::PlacedReading> readings;
    const QList<kerfan::PointReading> results = m_watcher.future().results();
    readings.reserve(static_cast<std::size_t>(results.size()));
    for (qsizetype i = 0; i < results.size(); ++i)
        readings.push_back({m_jobs[static_cast<std::size_t>(i)].point.get(), results[i]});
    return readings;
}
