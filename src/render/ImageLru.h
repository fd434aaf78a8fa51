#pragma once

#include "model/ImageBuffer.h"

#include <QImage>

#include <list>
#include <memory>
#include <unordered_map>

namespace kerfan {

// Decoded images of pictures, the least recently used dropped first once their bytes exceed the
// bound. Each entry remembers the picture it came from, so an entry whose picture was freed is
// never taken for a new picture at the same address. Not locked: its owner guards it.
template <typename Key, typename Hash = std::hash<Key>> class ImageLru {
public:
    // Charged on top of the pixels, so entries without pixels (pictures that do not decode)
    // count towards the bound as well.
    static constexpr qint64 kEntryOverhead = 256;

    explicit ImageLru(qint64 bound) : m_bound(bound) {}

    // The image kept for `key` from `owner`; null when there is none. `found` tells a kept null
    // image (bytes that do not decode) from a missing entry.
    QImage Find(const Key& key, const IMAGEBUFFER* owner, bool* found = nullptr) {
        if (found)
            *found = false;
        const auto it = m_index.find(key);
        if (it == m_index.end())
            return {};
        if (it->second->owner.lock().get() != owner) {
            Erase(it);
            return {};
        }
        m_entries.splice(m_entries.begin(), m_entries, it->second);
        if (found)
            *found = true;
        return it->second->image;
    }

    bool Contains(const Key& key, const IMAGEBUFFER* owner) {
        bool found = false;
        Find(key, owner, &found);
        return found;
    }

    // Keeps `image` as the most recent entry. An image larger than the whole bound is not kept.
    void Insert(const Key& key, const PictureRef& owner, const QImage& image) {
        const auto it = m_index.find(key);
        if (it != m_index.end())
            Erase(it);
        const qint64 cost = image.sizeInBytes() + kEntryOverhead;
        if (cost > m_bound)
            return;
        while (!m_entries.empty() && m_bytes + cost > m_bound)
            Erase(m_index.find(m_entries.back().key));
        m_entries.push_front({key, owner, image, cost});
        m_index.emplace(key, m_entries.begin());
        m_bytes += cost;
    }

    qint64 Bytes() const { return m_bytes; }
    qint64 Bound() const { return m_bound; }

private:
    struct Entry {
        Key key;
        std::weak_ptr<const IMAGEBUFFER> owner;
        QImage image;
        qint64 cost;
    };
    using Index = std::unordered_map<Key, typename std::list<Entry>::iterator, Hash>;

    void Erase(typename Index::iterator it) {
        m_bytes -= it->second->cost;
        m_entries.erase(it->second);
        m_index.erase(it);
    }

    qint64 m_bound;
    qint64 m_bytes = 0;
    std::list<Entry> m_entries; // most recent first
    Index m_index;
};

} // namespace kerfan
