#include "editor/app/window_messages.h"

#include <QApplication>
#include <QWidget>
#include <vector>

namespace plk {

WindowMessage::WindowMessage(std::uint32_t message, WParam wParam, LParam lParam)
    : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}

QEvent::Type WindowMessage::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

namespace {

// Only touched on the user-interface thread.
std::vector<QWidget*>& MessageWindows() {
    static std::vector<QWidget*> windows;
    return windows;
}

}  // namespace

void ListMessageWindow(QWidget* window) {
    MessageWindows().push_back(window);
}

void UnlistMessageWindow(QWidget* window) {
    std::erase(MessageWindows(), window);
}

QWidget* FindWindowByTitle(const QString& title) {
    auto titled = [&title](const auto& windows) -> QWidget* {
        for (QWidget* window : windows) {
            if (window->isWindow() && window->windowTitle() == title) {
                return window;
            }
        }
        return nullptr;
    };
    // The listed windows first: the application's widget list holds every control of every
    // cut page, and messages go out on every edit.
    if (QWidget* listed = titled(MessageWindows())) {
        return listed;
    }
    return titled(QApplication::topLevelWidgets());
}

LResult SendWindowMessage(QWidget* window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (window == nullptr) {
        return 0;
    }
    WindowMessage event(message, wParam, lParam);
    QCoreApplication::sendEvent(window, &event);
    return event.Result();
}

bool PostWindowMessage(QWidget* window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (window == nullptr) {
        return false;
    }
    QCoreApplication::postEvent(window, new WindowMessage(message, wParam, lParam));
    return true;
}

}  // namespace plk
