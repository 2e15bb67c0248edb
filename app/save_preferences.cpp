#include "app/save_preferences.h"

#include <QSettings>
#include <QString>
#include <array>
#include <utility>

namespace tabrosa {

namespace {

const QString kLineBreaksKey = QStringLiteral("saving/lineBreaks");

// The stored names; a readable settings file, and a new choice can be added later.
constexpr std::array<std::pair<EolChoice, const char*>, 3> kNames = {{
    {EolChoice::Crlf, "crlf"},
    {EolChoice::Keep, "as-loaded"},
    {EolChoice::Lf, "lf"},
}};

}  // namespace

EolChoice StoredSaveLineBreaks() {
  const QString stored = QSettings().value(kLineBreaksKey).toString();
  for (const auto& [choice, name] : kNames)
    if (stored == QLatin1String(name)) return choice;
  return EolChoice::Crlf;
}

void StoreSaveLineBreaks(EolChoice choice) {
  for (const auto& [known, name] : kNames)
    if (known == choice) QSettings().setValue(kLineBreaksKey, QString::fromLatin1(name));
}

}  // namespace tabrosa
