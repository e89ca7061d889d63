/*
 * Feeds arbitrary bytes to the store decoder once for each of two kinds, and requires that
 * whatever decodes also survives encoding and decoding with the same keys and values.
 */
#include "fuzz_cases.h"

#include "engine/store/store_codec.h"

#include <string_view>

namespace Korvend::Fuzz {

namespace {

bool SameValues(const Engine::StoreValues& a, const Engine::StoreValues& b)
{
    if (a.size() != b.size()) return false;
    // The size check above lets ib advance without an end test of its own.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
        if (ia->first != ib->first || !Engine::SameStoreValue(ia->second, ib->second)) return false;
    return true;
}

} // namespace

bool StoreFileCase(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (auto kind : {Engine::StoreKind::Save, Engine::StoreKind::Int}) {
        auto decoded = Engine::DecodeStoreFile(kind, bytes);
        // Refused bytes pass: only accepted ones owe a round trip.
        if (!decoded.ok) continue;
        auto again = Engine::DecodeStoreFile(kind, Engine::EncodeStoreFile(kind, decoded.values));
        if (!again.ok || !SameValues(decoded.values, again.values)) return false;
    }
    return true;
}

} // namespace Korvend::Fuzz
