#pragma once
// Fonts of the listings and the colours of option captions in this area's windows.
#include <QColor>
#include <QString>

inline const QString kKaiFace = QStringLiteral("標楷體");
inline const QString kMingFace = QStringLiteral("新細明體");
// The caption of an option not chosen.
inline const QColor kOptionGrey{0x80, 0x80, 0x80};
