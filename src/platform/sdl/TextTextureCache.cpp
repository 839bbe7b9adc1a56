/*
 * Keeps rendered text textures in a list ordered by last use, with a hash index from text, size
 * and colour to the list node. A find moves its item to the front and stamps it with the current
 * frame. An insert first replaces an entry with the same key, then evicts from the back to make
 * room.
 */
#include "platform/sdl/TextTextureCache.h"

#include <SDL.h>

#include <utility>

namespace platform {
namespace {

void destroy(SDL_Texture* texture) {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
}

}  // namespace

std::size_t TextTextureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    // Colour fills the upper 32 bits and size the lower 32, so the two cannot overlap before they
    // are mixed into the text's hash.
    h ^= std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(k.rgba) << 32U) ^
                                    static_cast<std::uint32_t>(k.sizePx)) +
         0x9e3779b97f4a7c15ULL + (h << 6U) + (h >> 2U);
    return h;
}

TextTextureCache::TextTextureCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}

TextTextureCache::~TextTextureCache() {
    clear();
}

const TextTextureCache::Entry* TextTextureCache::find(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) {
        ++misses_;
        return nullptr;
    }
    ++hits_;
    // splice relinks the node without invalidating iterators, so the index needs no update.
    items_.splice(items_.begin(), items_, it->second);
    it->second->frame = frame_;
    return &it->second->entry;
}

const TextTextureCache::Entry& TextTextureCache::insert(const Key& key, Entry entry) {
    if (const auto old = index_.find(key); old != index_.end()) {
        bytes_ -= old->second->entry.bytes();
        destroy(old->second->entry.texture);
        items_.erase(old->second);
        index_.erase(old);
    }
    const std::size_t incoming = entry.bytes();
    // Room is made before the new item goes in: with a bound of 1000 and an entry of 300, the
    // limit is 700. An entry as large as the bound gives 0, as the unsigned subtraction would
    // otherwise wrap.
    evictBeyond(incoming >= maxBytes_ ? 0 : maxBytes_ - incoming, true);
    items_.push_front(Item{StoredKey{std::string(key.text), key.sizePx, key.rgba}, entry, frame_});
    index_.emplace(items_.front().key, items_.begin());
    bytes_ += incoming;
    return items_.front().entry;
}

void TextTextureCache::clear() {
    evictBeyond(0, false);
}

void TextTextureCache::beginFrame() {
    ++frame_;  // the last frame's lines beyond the bound go as new lines come
}

void TextTextureCache::evictBeyond(std::size_t limit, bool keepFrame) {
    // Most recently used first: once the last item is of this frame, every item is.
    while (!items_.empty() && bytes_ > limit &&
           !(keepFrame && frame_ != 0 && items_.back().frame == frame_)) {
        Item& last = items_.back();
        bytes_ -= last.entry.bytes();
        destroy(last.entry.texture);
        // The key is read from the item, so this has to come before pop_back.
        index_.erase(last.key);
        items_.pop_back();
    }
    if (limit == 0) {
        while (!items_.empty()) {  // zero-sized entries
            destroy(items_.back().entry.texture);
            index_.erase(items_.back().key);
            items_.pop_back();
        }
    }
}

}  // namespace platform
