#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace shell {

// The one way any window asks for the program's help. The help window lives at the top of the
// program; it installs itself here at start-up, so the report windows and pages below it can
// offer Help without knowing it.
namespace Help {

using Viewer = std::function<void(QWidget *owner, const QString &topic)>;

// `viewer` shows a topic; nullptr removes it (tests, or a program without help).
void install(Viewer viewer);
bool available();
// Shows `topic` (a page name such as "chemotherapy"); an empty topic is the contents page.
// Without a viewer, says so in a message rather than doing nothing.
void show(QWidget *owner, const QString &topic = QString());

// The help topic of a window or page, by its object name ("frmProtoNeo" → "chemotherapy");
// empty when the window has no page of its own.
QString topicFor(const QString &windowName);

}  // namespace Help

}  // namespace shell
