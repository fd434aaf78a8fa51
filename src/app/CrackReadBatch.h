#pragma once

#include "document/KerfanDoc.h"

#include <QFutureWatcher>
#include <QObject>

#include <memory>
#include <vector>

// Reads the crack in many points' pictures in worker threads. Each point is read from a copy
// taken when the batch is made, so the document may change meanwhile; the readings go to the
// document only when all are done, and a point that left the model by then is passed over.
class CCrackReadBatch : public QObject {
    Q_OBJECT

public:
    struct Job {
        std::shared_ptr<const kerfan::IMAGEINFO> point; // keeps its place in the model's eyes
        kerfan::IMAGEINFO snapshot;
        float fScale = 0;
    };

    // The points (nComp, nPoint) of the document as they are now.
    CCrackReadBatch(const kerfan::CKerfanDoc& doc, const std::vector<std::pair<int, int>>& places,
                    QObject* parent = nullptr);
    ~CCrackReadBatch() override;

    void Start();
    void Cancel() { m_watcher.cancel(); }
    int Count() const { return static_cast<int>(m_jobs.size()); }
    // The points read, in the order given.
    std::vector<std::shared_ptr<const kerfan::IMAGEINFO>> Points() const;
    // Once finished and not cancelled: the readings for the document.
    std::vector<kerfan::CKerfanDoc::PlacedReading> Readings() const;

signals:
    void progressed(int nDone);
    void finished(bool bCancelled);

private:
    std::vector<Job> m_jobs;
    QFutureWatcher<kerfan::PointReading> m_watcher;
};
