#include "save_preferences.h"

#include <QSettings>
#include <QString>
#include <array>
#include <utility>

namespace tabrosa {

namespace {

const QString kLineBreaksKey = QStringLiteral("saving/lineBreaks");

// The stored names; a readable settings file, and a new choice can be added later.
constexpr std::array<std::pair<TSaveLineBreaks, const char*>, 3> kNames = {{
    {TSaveLineBreaks::CrLf, "crlf"},
    {TSaveLineBreaks::AsLoaded, "as-loaded"},
    {TSaveLineBreaks::Lf, "lf"},
}};

}  // namespace

TSaveLineBreaks StoredSaveLineBreaks() {
  const QString stored = QSettings().value(kLineBreaksKey).toString();
  for (const auto& [choice, name] : kNames)
    if (stored == QLatin1String(name)) return choice;
  return TSaveLineBreaks::CrLf;
}

void StoreSaveLineBreaks(TSaveLineBreaks choice) {
  for (const auto& [known, name] : kNames)
    if (known == choice) QSettings().setValue(kLineBreaksKey, QString::fromLatin1(name));
}

}  // namespace tabrosa
