#pragma once

#include <QString>

#include "settings/ProgramFolders.h"
#include "settings/TypedSetting.h"

namespace ombrel {

// The text every copy of the program uses as the share-format key, unless set otherwise.
QString defaultShareKeyText();

// Every value of the per-user store: key, type and the value an absent key reads as.
namespace Setting {

// StartupFolder holds the folder the window starts in. Start-up reads it twice with different
// fallbacks: once for its drive (the first character; absent, the default drive) and once as
// the folder itself (absent, the root folder of the default drive).
inline const TypedSetting<QString> StartupDrive{QStringLiteral("StartupFolder"), systemRoot().left(1),
                                                parseText};
inline const TypedSetting<QString> StartupFolder{QStringLiteral("StartupFolder"), systemRoot().left(3),
                                                 parseText};

inline const TypedSetting<QString> DefaultExt{QStringLiteral("DefaultExt"), QStringLiteral("zor"), parseText};
inline const TypedSetting<bool> HistoryClean{QStringLiteral("HistoryClean"), false, parseOne};
inline const TypedSetting<bool> RememberPaths{QStringLiteral("RememberPaths"), false, parseOne};
// Read as a switch for the menu item and as a number for the toolbar button.
inline const TypedSetting<bool> AutoShow{QStringLiteral("AutoShow"), false, parseBool};
inline const TypedSetting<QString> DisguiseMethod{QStringLiteral("DisguiseMethod"), QStringLiteral("Note"),
                                                  parseText};
inline const TypedSetting<int> DisguiseTimer{QStringLiteral("DisguiseTimer"), 0, parseInt};
// The word that, typed into the disguise editor, brings the program back (without case).
inline const TypedSetting<QString> DisguiseWord{QStringLiteral("DisguiseWord"), QStringLiteral("kelp"),
                                                parseText};
// The folder last confirmed for the folder monitor; absent means none.
inline const TypedSetting<QString> MonitorWatch{QStringLiteral("MonitorWatch"), QString(), parseText};
// A level text as levelText() writes it.
inline const TypedSetting<QString> DefaultLevel{QStringLiteral("DefaultLevel"), QStringLiteral("High"),
                                                parseText};
inline const TypedSetting<qint64> FileCount{QStringLiteral("FileCount"), 0, parseCount};
inline const TypedSetting<bool> ConfirmDelete{QStringLiteral("ConfirmDelete"), true, parseBool};
inline const TypedSetting<bool> PrsrvName{QStringLiteral("PrsrvName"), false, parseNonZero};
// A first run stores 0, yet an absent value reads as 4.
inline const TypedSetting<int> PrsrvChars{QStringLiteral("PrsrvChars"), 4, parseInt};
inline const TypedSetting<QString> PrsrvSep{QStringLiteral("PrsrvSep"), QString(), parseText};
inline const TypedSetting<bool> SafeClose{QStringLiteral("SafeClose"), false, parseBool};
// "top,left" in twips.
inline const TypedSetting<QString> InfoBoxPos{QStringLiteral("InfoBoxPos"), QStringLiteral("0,0"), parseText};
inline const TypedSetting<int> HelpRead{QStringLiteral("HelpRead"), 0, parseInt};
// Written by Preferences; shown in its "File Name" field when the config file names none.
inline const TypedSetting<QString> DefName{QStringLiteral("DefName"), QStringLiteral("0"), parseText};
// New files in the authenticated strong format instead of the classic one.
inline const TypedSetting<bool> StrongProtection{QStringLiteral("StrongProtection"), false, parseBool};
inline const TypedSetting<QString> ShareKeyText{QStringLiteral("ShareKeyText"), defaultShareKeyText(),
                                                parseText};

} // namespace Setting
} // namespace ombrel
