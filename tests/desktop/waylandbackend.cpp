// Real Wayland input through a virtual pointer and a virtual keyboard that this program
// creates on a connection of its own (zwlr_virtual_pointer_v1, zwp_virtual_keyboard_v1),
// and window geometry from sway's tree (swaymsg -t get_tree).

#include "backend.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QWidget>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

namespace DesktopTest {

namespace {

// linux/input-event-codes.h
constexpr quint32 btnLeft = 0x110;
constexpr quint32 btnRight = 0x111;
constexpr quint32 btnMiddle = 0x112;
// XKB numbers a key 8 above its evdev code: evdev 30 is XKB keycode 38. Only the local xkb_state
// needs the shifted number; the key request carries the plain evdev code.
constexpr int evdevToXkbOffset = 8;
// Steps per layout pixel in an absolute motion. It multiplies both the position and the extent, so
// the ratio the compositor works out keeps its meaning.
constexpr int subPixels = 8;

// Milliseconds on the monotonic clock, cut to the 32 bits the protocols carry: 12 s and 345678901
// ns give 12345. The value wraps after about 49 days, so only differences between stamps mean
// anything.
quint32 nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<quint32>(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

// Buttons other than right and middle, the side buttons included, come out as the left one.
quint32 evdevButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return btnRight;
    case Qt::MiddleButton:
        return btnMiddle;
    default:
        return btnLeft;
    }
}

// The layout the virtual keyboard types with: ORVEX_DESKTOP_LAYOUT (us, de, fr...), US by
// default.
QByteArray keyboardLayout()
{
    const QByteArray layout = qgetenv("ORVEX_DESKTOP_LAYOUT");
    return layout.isEmpty() ? QByteArray("us") : layout;
}

// The view of sway's tree whose process and title are ours.
QJsonObject findView(const QJsonObject &node, qint64 pid, const QString &title)
{
    // Both must match, since the process may have several windows open at once. A node without a
    // pid reads as 0, which no real process id equals, so plain containers and outputs are passed
    // over. Of two windows with the same title the first one met wins.
    if (node.value(QLatin1String("pid")).toVariant().toLongLong() == pid &&
        node.value(QLatin1String("name")).toString() == title)
        return node;
    // sway lists floating windows apart from tiled ones, so both arrays are searched, the tiled
    // one first at each level.
    for (const char *children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue &child : node.value(QLatin1String(children)).toArray()) {
            const QJsonObject found = findView(child.toObject(), pid, title);
            // An empty object stands for "not found"; a match has at least its pid, so it can't be
            // mistaken for one.
            if (!found.isEmpty())
                return found;
        }
    }
    return QJsonObject();
}

// A missing member reads as 0, so an absent rectangle becomes an empty one at the origin.
QRect jsonRect(const QJsonObject &rect)
{
    return QRect(rect.value(QLatin1String("x")).toInt(), rect.value(QLatin1String("y")).toInt(),
                 rect.value(QLatin1String("width")).toInt(),
                 rect.value(QLatin1String("height")).toInt());
}

// Input goes out over this object's own connection, while window positions come from swaymsg. A
// non-empty m_failure turns motion(), button() and key() into no-ops, because the devices they use
// may not exist then; geometry() and isShown() don't depend on it.
class WaylandBackend : public Backend
{
public:
    WaylandBackend()
    {
        m_display = wl_display_connect(nullptr);
        if (!m_display) {
            m_failure = QStringLiteral("cannot connect to the Wayland display");
            return;
        }
        m_registry = wl_display_get_registry(m_display);
        wl_registry_add_listener(m_registry, &registryListener, this);
        // The globals arrive as events: this round trip runs global() for each of them, and the
        // check below relies on that.
        wl_display_roundtrip(m_display);
        if (!m_seat || !m_pointerManager || !m_keyboardManager) {
            m_failure = QStringLiteral("the compositor offers no seat, virtual pointer or "
                                       "virtual keyboard");
            return;
        }
        m_pointer =
            zwlr_virtual_pointer_manager_v1_create_virtual_pointer(m_pointerManager, m_seat);
        m_keyboard =
            zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(m_keyboardManager, m_seat);
        // Needs m_keyboard, and has to come before the first key(): the protocol makes a key sent
        // without a keymap an error.
        if (!sendKeymap())
            m_failure = QStringLiteral("cannot make the keymap of the virtual keyboard");
        wl_display_roundtrip(m_display);
    }

    // The constructor can stop at any stage, so each member is tested before it is released. The
    // proxies go before the connection they belong to.
    ~WaylandBackend() override
    {
        if (m_state)
            xkb_state_unref(m_state);
        if (m_keymap)
            xkb_keymap_unref(m_keymap);
        if (m_context)
            xkb_context_unref(m_context);
        if (m_keyboard)
            zwp_virtual_keyboard_v1_destroy(m_keyboard);
        if (m_pointer)
            zwlr_virtual_pointer_v1_destroy(m_pointer);
        if (m_display) {
            // Sends the destroy requests and waits until the compositor has handled them, before
            // the connection closes.
            wl_display_roundtrip(m_display);
            wl_display_disconnect(m_display);
        }
    }

    QString failure() const override { return m_failure; }

    void motion(QPoint global) override
    {
        if (!m_failure.isEmpty())
            return;
        // The compositor scales x / x_extent to the layout in floating point, and Qt both
        // floors and rounds the result: aiming an eighth of a pixel into the intended pixel
        // keeps it there either way (a whole-pixel aim can land a hair below it). With the
        // layout's sides powers of two (as the Wayland leg sets them) the aim is exact, so
        // that a drag's distance is too.
        const QRect layout = QGuiApplication::primaryScreen()->virtualGeometry();
        // The protocol counts from 0, so the layout's origin is taken off first. Points outside
        // land on the nearest edge: in a 1024x768 layout at the origin, (1500, -5) becomes (1023,
        // 0).
        const QPoint local(qBound(0, global.x() - layout.x(), layout.width() - 1),
                           qBound(0, global.y() - layout.y(), layout.height() - 1));
        // For x = 100 in a layout 1024 wide this sends 801 of 8192, which the compositor scales to
        // 100.125.
        zwlr_virtual_pointer_v1_motion_absolute(m_pointer, nowMs(),
                                                static_cast<quint32>(local.x() * subPixels + 1),
                                                static_cast<quint32>(local.y() * subPixels + 1),
                                                static_cast<quint32>(layout.width() * subPixels),
                                                static_cast<quint32>(layout.height() * subPixels));
        // The frame ends the group of pointer events. The round trip waits for the compositor
        // only: Qt gets the event over its own connection, so the caller still has to let the
        // event loop run.
        zwlr_virtual_pointer_v1_frame(m_pointer);
        wl_display_roundtrip(m_display);
    }

    // The request carries no position: the button acts wherever the last motion() left the
    // pointer.
    void button(Qt::MouseButton button, bool down) override
    {
        if (!m_failure.isEmpty())
            return;
        zwlr_virtual_pointer_v1_button(m_pointer, nowMs(), evdevButton(button),
                                       down ? WL_POINTER_BUTTON_STATE_PRESSED
                                            : WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(m_pointer);
        wl_display_roundtrip(m_display);
    }

    void key(int evdevCode, bool down) override
    {
        if (!m_failure.isEmpty())
            return;
        zwp_virtual_keyboard_v1_key(m_keyboard, nowMs(), static_cast<quint32>(evdevCode),
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                         : WL_KEYBOARD_KEY_STATE_RELEASED);
        // A virtual keyboard has no state of its own in the compositor: the modifiers held
        // go with every key.
        xkb_state_update_key(m_state, static_cast<xkb_keycode_t>(evdevCode + evdevToXkbOffset),
                             down ? XKB_KEY_DOWN : XKB_KEY_UP);
        // Read after the state update, so the masks already include this key: once left Shift
        // (evdev 42) is pressed, the Shift bit is set for the keys that follow, until its release
        // clears it.
        zwp_virtual_keyboard_v1_modifiers(
            m_keyboard, xkb_state_serialize_mods(m_state, XKB_STATE_MODS_DEPRESSED),
            xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LATCHED),
            xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LOCKED),
            xkb_state_serialize_layout(m_state, XKB_STATE_LAYOUT_EFFECTIVE));
        wl_display_roundtrip(m_display);
    }

    // The client area in layout coordinates, or a null rectangle while sway has no view with this
    // title.
    QRect geometry(const QWidget *window) const override
    {
        const QJsonObject view =
            findView(tree(), QCoreApplication::applicationPid(), window->windowTitle());
        if (view.isEmpty())
            return QRect();
        // window_rect is the client area inside the container, relative to it.
        const QRect container = jsonRect(view.value(QLatin1String("rect")).toObject());
        const QRect client = jsonRect(view.value(QLatin1String("window_rect")).toObject());
        // A container at (100, 50) with a window_rect of 300x200 at (2, 20) gives 300x200 at (102,
        // 70).
        return client.translated(container.topLeft());
    }

    // sway's tree and the virtual pointer's aim are in the layout's coordinates, which are
    // Qt's: an output's scale makes the buffers larger, not the layout.
    qreal scale(const QWidget *) const override { return 1; }

    // Presence in the tree is enough; whether the view's workspace is the visible one isn't looked
    // at.
    bool isShown(const QWidget *window) const override
    {
        return !findView(tree(), QCoreApplication::applicationPid(), window->windowTitle())
                    .isEmpty();
    }

private:
    // Runs swaymsg anew for each question, so the answer is current, but the caller blocks
    // meanwhile.
    static QJsonObject tree()
    {
        QProcess swaymsg;
        swaymsg.start(QStringLiteral("swaymsg"),
                      {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
        // Also false when swaymsg can't be started. The empty object then matches no view, so the
        // window counts as not shown.
        if (!swaymsg.waitForFinished(5000))
            return QJsonObject();
        return QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object();
    }

    // Compiles the layout and hands its text to the compositor. m_state is built from the same
    // keymap, so the modifier masks key() sends mean the same on both sides. What was made before
    // a failure stays in the members for the destructor.
    bool sendKeymap()
    {
        m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (!m_context)
            return false;
        // Kept in a local because names only points into it until the keymap is compiled.
        const QByteArray layout = keyboardLayout();
        xkb_rule_names names{};
        names.rules = "evdev";
        names.model = "pc105";
        names.layout = layout.constData();
        m_keymap = xkb_keymap_new_from_names(m_context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (!m_keymap)
            return false;
        m_state = xkb_state_new(m_keymap);
        char *text = xkb_keymap_get_as_string(m_keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        if (!text)
            return false;
        // The terminating null is part of the keymap the protocol expects, hence the 1.
        const size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("orvex-desktop-keymap", MFD_CLOEXEC);
        // A short write counts as a failure, so a truncated keymap is never sent.
        bool written = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
        std::free(text);
        if (written)
            zwp_virtual_keyboard_v1_keymap(m_keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                           static_cast<quint32>(size));
        // libwayland duplicates the descriptor when it queues the request, so ours can be closed
        // before the request is flushed.
        if (fd >= 0)
            close(fd);
        return written;
    }

    static void global(void *data, wl_registry *registry, quint32 name, const char *interface,
                       quint32)
    {
        auto *self = static_cast<WaylandBackend *>(data);
        // The first seat is kept if the compositor announces several.
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->m_seat) {
            self->m_seat =
                static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
            self->m_pointerManager = static_cast<zwlr_virtual_pointer_manager_v1 *>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
        } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
            self->m_keyboardManager = static_cast<zwp_virtual_keyboard_manager_v1 *>(
                wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
        }
    }

    // Does nothing, but must exist: libwayland aborts on an event whose listener entry is null.
    static void globalRemove(void *, wl_registry *, quint32) {}

    // Static because libwayland stores the pointer to the listener, not a copy.
    static constexpr wl_registry_listener registryListener = {&WaylandBackend::global,
                                                              &WaylandBackend::globalRemove};

    wl_display *m_display = nullptr;
    wl_registry *m_registry = nullptr;
    wl_seat *m_seat = nullptr;
    zwlr_virtual_pointer_manager_v1 *m_pointerManager = nullptr;
    zwp_virtual_keyboard_manager_v1 *m_keyboardManager = nullptr;
    zwlr_virtual_pointer_v1 *m_pointer = nullptr;
    zwp_virtual_keyboard_v1 *m_keyboard = nullptr;
    xkb_context *m_context = nullptr;
    xkb_keymap *m_keymap = nullptr;
    xkb_state *m_state = nullptr;
    // Empty as long as the backend is usable.
    QString m_failure;
};

} // namespace

// Returns an object even when the connection failed; the caller has to ask failure() before
// relying on the input.
std::unique_ptr<Backend> makeWaylandBackend()
{
    return std::make_unique<WaylandBackend>();
}

} // namespace DesktopTest
