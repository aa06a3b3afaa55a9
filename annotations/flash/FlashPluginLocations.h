#pragma once
// Where the Flash player plug-in is looked for: 22 candidate files in a fixed order, the first two
// under the user's home folder. Tests move the others under a folder of their own.

#include <QString>
#include <QStringList>

namespace FlashPluginLocations {

// The candidates in search order.
QStringList Candidates();

// Puts every candidate outside the home folder under `root` ("" gives the real places back).
void SetSystemRoot(const QString& root);

}  // namespace FlashPluginLocations
