#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/JSONNode.h"

namespace tessel {

// A member name written twice in one object of a data file.
struct DuplicateKey {
    std::string object;  // the member name of the object that holds it ("" for the top level)
    std::string key;
    size_t index = 0;  // how many distinct members of that object came before it
};

// Loads a packaged JSON resource the way the sound data files are meant to be read: in every
// object only the first of names written more than once counts, and each later one is listed
// in `duplicates`. A null node when there is no such resource; throws JSONParseError for
// malformed text.
JSONNode LoadKeepingFirstKeys(std::string_view resourcePath, std::vector<DuplicateKey>& duplicates);

}  // namespace tessel
