// The formatter's keyword lists as the Options window's list boxes hold them right now.
#pragma once

#include "engine/keyword_lists.h"

namespace tabrosa {

class TForm2;

KeywordLists KeywordListsOf(const TForm2& options);

}  // namespace tabrosa
