/*
 * Shows a program's notification icon through the desktop's StatusNotifierWatcher, over a private
 * session bus connection. Register connects, takes a bus name, starts a dispatcher thread and
 * announces the item; it yields one only when a host is present and the watcher accepts it. From
 * then on the dispatcher thread answers hosts through Handle and turns their clicks into window
 * messages through Post, while the program changes the icon, tip and callback through the setters.
 * m_lock guards those shared fields, and the destructor stops the thread before it closes the
 * connection.
 */
#include "platform/shell/StatusNotifierItem.h"

#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WinUserWm.h"

#include <dbus/dbus.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace win::shell {

namespace {

// Registration passes only the bus name, so hosts look for the item at this conventional path.
constexpr char kItemPath[] = "/StatusNotifierItem";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char kWatcherName[] = "org.kde.StatusNotifierWatcher";
constexpr char kWatcherPath[] = "/StatusNotifierWatcher";
constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
constexpr char kIntrospectInterface[] = "org.freedesktop.DBus.Introspectable";
// A watcher that does not answer within this long is taken for none.
constexpr int kCallTimeoutMs = 2000;
// How long the dispatcher waits for the bus before it looks whether it should stop.
constexpr int kDispatchSliceMs = 50;

// The properties GetAll sends and the only names Get accepts. A new one also needs its entry in
// kIntrospection and its type and value in AppendValue, where a name without a case is sent as an
// empty string, as IconName is.
constexpr const char* kPropertyNames[] = {"Category", "Id",         "Title",   "Status",
                                          "WindowId", "IconName",   "IconPixmap", "ToolTip",
                                          "ItemIsMenu"};

// The answer to Introspect. The property types have to agree with the signatures AppendValue gives
// its variants.
constexpr char kIntrospection[] =
    "<node><interface name=\"org.kde.StatusNotifierItem\">"
    "<property name=\"Category\" type=\"s\" access=\"read\"/>"
    "<property name=\"Id\" type=\"s\" access=\"read\"/>"
    "<property name=\"Title\" type=\"s\" access=\"read\"/>"
    "<property name=\"Status\" type=\"s\" access=\"read\"/>"
    "<property name=\"WindowId\" type=\"i\" access=\"read\"/>"
    "<property name=\"IconName\" type=\"s\" access=\"read\"/>"
    "<property name=\"IconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
    "<property name=\"ToolTip\" type=\"(sa(iiay)ss)\" access=\"read\"/>"
    "<property name=\"ItemIsMenu\" type=\"b\" access=\"read\"/>"
    "<method name=\"Activate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
    "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
    "<method name=\"SecondaryActivate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
    "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
    "<method name=\"ContextMenu\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
    "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
    "<method name=\"Scroll\"><arg name=\"delta\" type=\"i\" direction=\"in\"/>"
    "<arg name=\"orientation\" type=\"s\" direction=\"in\"/></method>"
    "<signal name=\"NewTitle\"/><signal name=\"NewIcon\"/><signal name=\"NewToolTip\"/>"
    "<signal name=\"NewStatus\"><arg name=\"status\" type=\"s\"/></signal>"
    "</interface></node>";

void AppendString(DBusMessageIter* iter, const std::string& text)
{
    const char* p = text.c_str();
    dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &p);
}

// a(iiay): one picture, or none.
void AppendPixmaps(DBusMessageIter* iter, const IconPixmap& icon)
{
    DBusMessageIter array, entry, bytes;
    // An array is told its element type up front; a struct takes its type from what is appended,
    // hence the nullptr. Without a picture the array is still opened and closed, because an empty
    // array is a value too.
    dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "(iiay)", &array);
    if (!icon.argb.empty()) {
        dbus_message_iter_open_container(&array, DBUS_TYPE_STRUCT, nullptr, &entry);
        dbus_int32_t w = icon.width, h = icon.height;
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_INT32, &w);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_INT32, &h);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_ARRAY, "y", &bytes);
        const uint8_t* data = icon.argb.data();
        dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data, int(icon.argb.size()));
        dbus_message_iter_close_container(&entry, &bytes);
        dbus_message_iter_close_container(&array, &entry);
    }
    dbus_message_iter_close_container(iter, &array);
}

// The file name of the running executable: /usr/bin/notes gives "notes". readlink writes no
// terminator; the zeroed buffer and the byte held back supply it, and a path over 255 bytes is
// cut.
std::string ProgramId()
{
    char path[256] = {};
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "program";
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

bool IsCall(DBusMessage* message, const char* interface, const char* member)
{
    return dbus_message_is_method_call(message, interface, member);
}

// libdbus hands back the pointer given at registration, so the item must stay in place while the
// connection dispatches.
DBusHandlerResult HandleItemMessage(DBusConnection*, DBusMessage* message, void* item)
{
    return DBusHandlerResult(static_cast<StatusNotifierItem*>(item)->Handle(message));
}

// Notes the watcher leaving the bus.
DBusHandlerResult WatchWatcher(DBusConnection*, DBusMessage* message, void* gone)
{
    const char *name = nullptr, *oldOwner = nullptr, *newOwner = nullptr;
    // An empty new owner means the name has left the bus: owners ":1.5" then "" set the flag, ""
    // then ":1.9" do not.
    if (dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged") &&
        dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &oldOwner,
                              DBUS_TYPE_STRING, &newOwner, DBUS_TYPE_INVALID) &&
        std::strcmp(name, kWatcherName) == 0 && !*newOwner)
        *static_cast<std::atomic<bool>*>(gone) = true;
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

} // namespace

// Writes each pixel from its highest byte down, so 0xFF102030 becomes FF 10 20 30 whatever the
// host's byte order; 32 by 32 pixels give 4096 bytes. A null icon, or one without a picture, gives
// an empty pixmap, which AppendPixmaps sends as no picture.
IconPixmap PixmapOfIcon(HICON icon)
{
    IconPixmap pixmap;
    auto picture = icon ? wm::GetCursorPicture(reinterpret_cast<HCURSOR>(icon)) : std::nullopt;
    if (!picture)
        return pixmap;
    pixmap.width = picture->width;
    pixmap.height = picture->height;
    pixmap.argb.reserve(picture->argb.size() * 4);
    for (uint32_t px : picture->argb)
        for (int shift = 24; shift >= 0; shift -= 8)
            pixmap.argb.push_back(uint8_t(px >> shift));
    return pixmap;
}

// Blocks the caller while it talks to the bus; each of the two calls to the watcher may take up to
// kCallTimeoutMs. A failure returns nullptr, and the destructor undoes whatever had been set up by
// then.
std::unique_ptr<StatusNotifierItem> StatusNotifierItem::Register(HWND window, UINT id, UINT callbackMessage,
                                                                 IconPixmap icon, std::string tip)
{
    // The session bus named by the environment only: no bus is started on the program's behalf.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address)
        return nullptr;
    // Comes before the connection is opened, because the caller's thread and the dispatcher will
    // share it.
    dbus_threads_init_default();
    std::unique_ptr<StatusNotifierItem> item(new StatusNotifierItem);
    item->m_window = window;
    item->m_id = id;
    item->m_callbackMessage = callbackMessage;
    item->m_icon = std::move(icon);
    item->m_tip = std::move(tip);

    DBusError error;
    dbus_error_init(&error);
    // A private connection belongs to this item alone, so the destructor may close it; a shared
    // one must not be closed by its users.
    item->m_connection = dbus_connection_open_private(address, &error);
    if (!item->m_connection || !dbus_bus_register(item->m_connection, &error)) {
        dbus_error_free(&error);
        return nullptr;
    }
    // With this off, losing the bus ends the dispatch loop and not the process.
    dbus_connection_set_exit_on_disconnect(item->m_connection, FALSE);
    static std::atomic<unsigned> serial{0};
    // The second icon of process 4711 gets org.kde.StatusNotifierItem-4711-2; the counter is
    // atomic so that concurrent calls get different names.
    item->m_busName = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    if (dbus_bus_request_name(item->m_connection, item->m_busName.c_str(), DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
        DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        dbus_error_free(&error);
        return nullptr;
    }
    const DBusObjectPathVTable table{nullptr, &HandleItemMessage, nullptr, nullptr, nullptr, nullptr};
    if (!dbus_connection_register_object_path(item->m_connection, kItemPath, &table, item.get()))
        return nullptr;
    // Answering from the start: a watcher may ask for the properties before it replies.
    StatusNotifierItem* raw = item.get();
    // The thread takes the plain pointer, since the unique_ptr is handed to the caller while the
    // object stays where it is. The loop ends when m_stop is set or the connection is lost.
    item->m_dispatcher = std::thread([raw] {
        while (!raw->m_stop && dbus_connection_read_write_dispatch(raw->m_connection, kDispatchSliceMs)) {
        }
    });
    // Filter and match are set up before the watcher is first asked, so that its leaving
    // afterwards is noted. m_watcherGone travels as void* and must stay a std::atomic<bool>, the
    // type WatchWatcher casts it to.
    dbus_connection_add_filter(item->m_connection, &WatchWatcher, &item->m_watcherGone, nullptr);
    dbus_bus_add_match(item->m_connection,
                       "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                       "member='NameOwnerChanged',arg0='org.kde.StatusNotifierWatcher'",
                       nullptr);
    // A watcher without a host would accept the item, but nothing would show it.
    if (!item->HostRegistered())
        return nullptr;

    DBusMessage* call = dbus_message_new_method_call(kWatcherName, kWatcherPath, kWatcherName,
                                                     "RegisterStatusNotifierItem");
    const char* name = item->m_busName.c_str();
    dbus_message_append_args(call, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusMessage* reply =
        dbus_connection_send_with_reply_and_block(item->m_connection, call, kCallTimeoutMs, &error);
    dbus_message_unref(call);
    if (!reply) {
        dbus_error_free(&error);
        return nullptr;
    }
    dbus_message_unref(reply);
    return item;
}

// The dispatcher uses m_connection, so it is stopped and joined first; an idle one notices m_stop
// within about kDispatchSliceMs. Both checks are needed for an item that Register gave up halfway.
StatusNotifierItem::~StatusNotifierItem()
{
    m_stop = true;
    if (m_dispatcher.joinable())
        m_dispatcher.join();
    if (m_connection) {
        // Leaving the bus drops the name, which tells the watcher the icon is gone.
        dbus_connection_close(m_connection);
        dbus_connection_unref(m_connection);
    }
}

// No watcher, no answer within kCallTimeoutMs and an answer of another type all count as false.
// Properties.Get wraps its answer in a variant, so the boolean is read one level down.
bool StatusNotifierItem::HostRegistered()
{
    DBusMessage* call = dbus_message_new_method_call(kWatcherName, kWatcherPath, kPropertiesInterface, "Get");
    const char* interface = kWatcherName;
    const char* property = "IsStatusNotifierHostRegistered";
    dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(m_connection, call, kCallTimeoutMs, &error);
    dbus_message_unref(call);
    if (!reply) {
        dbus_error_free(&error);
        return false;
    }
    dbus_bool_t registered = FALSE;
    DBusMessageIter iter, variant;
    if (dbus_message_iter_init(reply, &iter) && dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_VARIANT) {
        dbus_message_iter_recurse(&iter, &variant);
        if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN)
            dbus_message_iter_get_basic(&variant, &registered);
    }
    dbus_message_unref(reply);
    return registered;
}

// Both change under one lock, so a click never pairs the new window with the old message.
void StatusNotifierItem::SetCallback(HWND window, UINT callbackMessage)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_window = window;
    m_callbackMessage = callbackMessage;
}

void StatusNotifierItem::SetIcon(IconPixmap icon)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_icon = std::move(icon);
    }
    // Sent after the lock is released: a host answers by asking for the picture, and the
    // dispatcher needs m_lock to reply.
    EmitSignal("NewIcon");
}

void StatusNotifierItem::SetTip(std::string tip)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // An unchanged tip sends no signals, which spares hosts a needless round of questions.
        if (m_tip == tip)
            return;
        m_tip = std::move(tip);
    }
    // The tip is served both as Title and inside ToolTip, so both are announced.
    EmitSignal("NewTitle");
    EmitSignal("NewToolTip");
}

std::optional<POINT> StatusNotifierItem::LastClick() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lastClick;
}

// The signal carries no value; hosts fetch the new one through Get or GetAll. The flush sends it
// now instead of leaving it to the dispatcher's next turn.
void StatusNotifierItem::EmitSignal(const char* name)
{
    DBusMessage* signal = dbus_message_new_signal(kItemPath, kItemInterface, name);
    dbus_connection_send(m_connection, signal, nullptr);
    dbus_connection_flush(m_connection);
    dbus_message_unref(signal);
}

// Runs on the dispatcher thread: copies the target under the lock and posts once it is released.
// The window gets the icon's id as wParam and the mouse message as lParam, the classic form of a
// Shell_NotifyIcon callback.
void StatusNotifierItem::Post(UINT mouseMessage, int x, int y)
{
    HWND window;
    UINT message, id;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Hosts that know no place send (0, 0).
        if (x || y)
            m_lastClick = POINT{x, y};
        window = m_window;
        message = m_callbackMessage;
        id = m_id;
    }
    if (window && message)
        PostMessage(window, message, id, mouseMessage);
}

// The caller must hold m_lock, since the icon and tip are read here. The mutex is not recursive,
// so taking it again would block for good.
void StatusNotifierItem::AppendValue(DBusMessageIter* iter, const char* name) const
{
    const std::string_view property(name);
    // A variant's signature is fixed when it is opened, so each case here must match what its
    // branch below appends.
    const char* signature = property == "WindowId"     ? "i"
                            : property == "ItemIsMenu" ? "b"
                            : property == "IconPixmap" ? "a(iiay)"
                            : property == "ToolTip"    ? "(sa(iiay)ss)"
                                                       : "s";
    DBusMessageIter variant;
    dbus_message_iter_open_container(iter, DBUS_TYPE_VARIANT, signature, &variant);
    if (property == "WindowId") {
        dbus_int32_t none = 0;
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_INT32, &none);
    } else if (property == "ItemIsMenu") {
        dbus_bool_t no = FALSE;
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &no);
    } else if (property == "IconPixmap")
        AppendPixmaps(&variant, m_icon);
    else if (property == "ToolTip") {
        // (icon name, icon pictures, title, description): the tip is the title.
        DBusMessageIter tip;
        dbus_message_iter_open_container(&variant, DBUS_TYPE_STRUCT, nullptr, &tip);
        AppendString(&tip, "");
        AppendPixmaps(&tip, IconPixmap{});
        AppendString(&tip, m_tip);
        AppendString(&tip, "");
        dbus_message_iter_close_container(&variant, &tip);
    } else if (property == "Category")
        AppendString(&variant, "ApplicationStatus");
    else if (property == "Id")
        AppendString(&variant, ProgramId());
    else if (property == "Title")
        AppendString(&variant, m_tip);
    else if (property == "Status")
        AppendString(&variant, "Active");
    else
        AppendString(&variant, "");
    dbus_message_iter_close_container(iter, &variant);
}

// Returns a DBusHandlerResult as an int, which HandleItemMessage casts back. A message fits at
// most one of the calls tested here, and reply stays null when it fits none.
int StatusNotifierItem::Handle(DBusMessage* message)
{
    // Hosts send actions, not mouse buttons, so each is translated: Activate at (1890, 12) is
    // noted as the last click and posted as WM_LBUTTONDBLCLK.
    static const struct
    {
        const char* member;
        UINT mouseMessage;
    } kClicks[] = {{"Activate", WM_LBUTTONDBLCLK}, {"SecondaryActivate", WM_MBUTTONUP}, {"ContextMenu", WM_RBUTTONUP}};
    DBusMessage* reply = nullptr;
    for (const auto& click : kClicks)
        if (IsCall(message, kItemInterface, click.member)) {
            dbus_int32_t x = 0, y = 0;
            if (!dbus_message_has_signature(message, "ii") ||
                !dbus_message_get_args(message, nullptr, DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y, DBUS_TYPE_INVALID))
                reply = dbus_message_new_error(message, DBUS_ERROR_INVALID_ARGS, "two integers expected");
            else {
                Post(click.mouseMessage, x, y);
                reply = dbus_message_new_method_return(message);
            }
        }
    // A call whose arguments are not the documented ones is answered with an error: it is no
    // call of a host, and taking what the library reads of it would act on a garbled message.
    if (IsCall(message, kItemInterface, "Scroll"))
        reply = dbus_message_has_signature(message, "is")
                    ? dbus_message_new_method_return(message)
                    : dbus_message_new_error(message, DBUS_ERROR_INVALID_ARGS, "an integer and a text expected");
    else if (IsCall(message, kIntrospectInterface, "Introspect") && !dbus_message_has_signature(message, ""))
        reply = dbus_message_new_error(message, DBUS_ERROR_INVALID_ARGS, "no arguments expected");
    else if (IsCall(message, kIntrospectInterface, "Introspect")) {
        reply = dbus_message_new_method_return(message);
        const char* xml = kIntrospection;
        dbus_message_append_args(reply, DBUS_TYPE_STRING, &xml, DBUS_TYPE_INVALID);
    } else if (IsCall(message, kPropertiesInterface, "Get") || IsCall(message, kPropertiesInterface, "GetAll")) {
        const bool all = IsCall(message, kPropertiesInterface, "GetAll");
        const char* interface = nullptr;
        const char* property = nullptr;
        const bool argsOk =
            all ? dbus_message_has_signature(message, "s") &&
                      dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID)
                : dbus_message_has_signature(message, "ss") &&
                      dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                                            &property, DBUS_TYPE_INVALID);
        // GetAll names no property, so it counts as known from the start; Get has to find its name
        // in kPropertyNames.
        bool known = all;
        for (const char* name : kPropertyNames)
            known = known || (property && std::strcmp(name, property) == 0);
        // argsOk is tested first: interface is still null when the arguments could not be read,
        // and strcmp must not be given it.
        if (!argsOk || std::strcmp(interface, kItemInterface) != 0 || !known)
            reply = dbus_message_new_error(message, DBUS_ERROR_UNKNOWN_PROPERTY, "no such property");
        else {
            reply = dbus_message_new_method_return(message);
            DBusMessageIter iter, dict;
            dbus_message_iter_init_append(reply, &iter);
            // Held for the whole reply, so that GetAll gives icon and tip as of one moment, and
            // released before the send.
            std::lock_guard<std::mutex> guard(m_lock);
            if (all) {
                dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
                for (const char* name : kPropertyNames) {
                    DBusMessageIter entry;
                    dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
                    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name);
                    AppendValue(&entry, name);
                    dbus_message_iter_close_container(&dict, &entry);
                }
                dbus_message_iter_close_container(&iter, &dict);
            } else
                AppendValue(&iter, property);
        }
    }
    // libdbus itself answers a method call that nobody handled with an unknown-method error.
    if (!reply)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    dbus_connection_send(m_connection, reply, nullptr);
    dbus_message_unref(reply);
    return DBUS_HANDLER_RESULT_HANDLED;
}

} // namespace win::shell
