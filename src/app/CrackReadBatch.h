#pragma once

#include "document/KerfanDoc.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// Reads the crack in many points' pictures in threads of its own, one a core, each taking the
// next point. Each point is read from a copy taken when the batch is made, so the document may
// change meanwhile; the readings go to the document only when all are done, and a point that
// left the model by then is passed over. The window's thread only counts: the workers share
// nothing with it but two counters, so it never waits for them.
class CCrackReadBatch : public QObject {
    Q_OBJECT

public:
    // The points (nComp, nPoint) of the document as they are now.
    CCrackReadBatch(const kerfan::CKerfanDoc& doc, const std::vector<std::pair<int, int>>& places,
                    QObject* parent = nullptr);
    // Stops the workers after the points they are reading.
    ~CCrackReadBatch() override;

    void Start();
    void Cancel() { m_bCancelled = true; }
    int Count() const { return static_cast<int>(m_jobs.size()); }
    // The points read, in the order given.
    std::vector<std::shared_ptr<const kerfan::IMAGEINFO>> Points() const;
    // Once finished and not cancelled: the readings for the document.
    std::vector<kerfan::CKerfanDoc::PlacedReading> Readings() const;

signals:
    void progressed(int nDone);
    void finished(bool bCancelled);

private:
    struct Job {
        std::shared_ptr<const kerfan::IMAGEINFO> point; // keeps it apart from any new point
        kerfan::IMAGEINFO snapshot;
        float fScale = 0;
    };
    void Work();

    std::vector<Job> m_jobs;
    std::vector<kerfan::PointReading> m_readings;
    std::atomic<std::size_t> m_nNext{0};
    std::atomic<int> m_nDone{0};
    std::atomic<int> m_nWorking{0};
    std::atomic<bool> m_bCancelled{false};
    QTimer m_progressTimer;
    std::vector<std::jthread> m_workers;
};
