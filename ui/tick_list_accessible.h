// What screen readers see of a TTickList: a list of its entries, each a tick box (checkable)
// that says whether it is ticked and has "Toggle" as its default action, which ticks or
// unticks it (a plain Qt list would select the entry instead). The entries' other children, scroll
// bars and the like, are left out, as Qt leaves them out of its lists.
#pragma once

class QAccessibleInterface;

namespace tabrosa {

class TTickList;

QAccessibleInterface* NewTickListAccessible(TTickList& list);

}  // namespace tabrosa
