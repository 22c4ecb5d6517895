/*
 * Looks up an object tag's text by its id's position.
 */
#include "data/enums/TagEnums.h"

const std::array<std::string, 2> TagEnums::TagKey = {"Enemy", "DeathBox"};

const std::string& TagEnums::GetKey(TagId id) { return TagKey.at(static_cast<size_t>(static_cast<int32_t>(id))); }
