/*
 * Answers keyword queries straight from the Options window, start words from ListBox1 and end
 * words from ListBox2, so each call sees the current items.
 */
#include "list_box_keyword_source.h"

#include <QListWidget>

#include "tform2.h"

namespace {
std::string ItemText(const QListWidget& listBox, int index) {
  const QListWidgetItem* item = listBox.item(index);
  // item() gives null for an index outside the list.
  return item ? item->text().toStdString() : std::string();
}
}  // namespace

int TListBoxKeywordSource::StartCount() const {
  return options_.ListBox1->count();
}
std::string TListBoxKeywordSource::StartWord(int index) const {
  return ItemText(*options_.ListBox1, index);
}
int TListBoxKeywordSource::EndCount() const {
  return options_.ListBox2->count();
}
std::string TListBoxKeywordSource::EndWord(int index) const {
  return ItemText(*options_.ListBox2, index);
}
