#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Texture;

namespace platform {

// Rendered lines of text by (text, pixel size, RGBA colour), least recently used first out once
// the textures' pixel bytes pass the bound, except the lines used since the frame began: a
// frame with more text than the bound keeps its own lines (least recently used order would
// otherwise drop each line just before the next frame asks for it again). Owns its textures.
class TextTextureCache {
public:
    struct Key {
        std::string_view text;
        int sizePx = 0;
        std::uint32_t rgba = 0;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::size_t bytes() const {
            return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U;
        }
    };

    explicit TextTextureCache(std::size_t maxBytes);
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The entry, now the most recently used, or null.
    const Entry* find(const Key& key);
    // Takes ownership of entry.texture; evicts older entries to stay within the bound (an entry
    // larger than the bound on its own is kept until the next insert).
    const Entry& insert(const Key& key, Entry entry);
    void clear();
    // A frame starts: the lines of the frame before may be dropped again. Until the first call
    // the bound alone decides.
    void beginFrame();

    std::size_t size() const { return items_.size(); }
    // Lookups that found their line, and those that did not, since the cache was made.
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t maxBytes() const { return maxBytes_; }

private:
    struct StoredKey {
        std::string text;
        int sizePx = 0;
        std::uint32_t rgba = 0;
    };
    struct Item {
        StoredKey key;
        Entry entry;
        std::uint64_t frame = 0;  // the frame that last used it
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const Key& k) const;
        std::size_t operator()(const StoredKey& k) const { return (*this)(view(k)); }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return view(a).text == view(b).text && view(a).sizePx == view(b).sizePx &&
                   view(a).rgba == view(b).rgba;
        }
    };
    static Key view(const Key& k) { return k; }
    static Key view(const StoredKey& k) { return {k.text, k.sizePx, k.rgba}; }

    // Drops least recently used lines until the bytes are within limit; with keepFrame, none
    // that the current frame has used.
    void evictBeyond(std::size_t limit, bool keepFrame);

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
    std::uint64_t frame_ = 0;  // 0 until the first beginFrame: no frame to keep
    std::list<Item> items_;    // most recently used first
    std::unordered_map<StoredKey, std::list<Item>::iterator, KeyHash, KeyEqual> index_;
};

}  // namespace platform
