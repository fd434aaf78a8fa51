#include "CrackReadBatch.h"

#include "render/PointReader.h"

#include <QThread>

#include <algorithm>

namespace {

constexpr int kProgressMs = 50;

} // namespace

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
    m_readings.resize(m_jobs.size());
    m_progressTimer.setInterval(kProgressMs);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] { emit progressed(m_nDone); });
}

CCrackReadBatch::~CCrackReadBatch() {
    m_bCancelled = true;
    m_workers.clear(); // joins
}

void CCrackReadBatch::Start() {
    const int workers = std::clamp(QThread::idealThreadCount(), 1, std::max(Count(), 1));
    m_nWorking = workers;
    m_progressTimer.start();
    for (int i = 0; i < workers; ++i)
        m_workers.emplace_back([this] { Work(); });
}

void CCrackReadBatch::Work() {
    for (std::size_t i = m_nNext++; i < m_jobs.size() && !m_bCancelled; i = m_nNext++) {
        m_readings[i] = kerfan::ReadPoint(m_jobs[i].snapshot, m_jobs[i].fScale);
        ++m_nDone;
    }
    // The last worker out tells the window's thread; a batch deleted by then hears nothing.
    if (--m_nWorking == 0)
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_progressTimer.stop();
                emit progressed(m_nDone);
                emit finished(m_bCancelled);
            },
            Qt::QueuedConnection);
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
    readings.reserve(m_jobs.size());
    for (std::size_t i = 0; i < m_jobs.size(); ++i)
        readings.push_back({m_jobs[i].point.get(), m_readings[i]});
    return readings;
}
