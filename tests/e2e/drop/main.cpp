// vemora-xdnd-drop X Y FILE: drops FILE at the screen point (X, Y) as a file
// manager would, through the XDND protocol, for the end-to-end suite: Wine
// turns such a drop into WM_DROPFILES for a window that accepts files. Exits 0
// once the target has said it finished, 1 when it refused or did not answer.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <ctime>

namespace {

// Sent twice: as the value of the source's XdndAware property and in the top byte of the enter
// message. It is a long because Xlib takes 32-bit property data as an array of longs.
const long kVersion = 5;
// One limit for the whole exchange; sending the drop does not restart it.
const int kTimeoutSeconds = 10;

struct Atoms {
    Atom aware, enter, position, status, drop, finished, selection, actionCopy, uriList, typeList;
};

Atoms InternAtoms(Display* display)
{
    // False makes the server create a name it does not know yet. The values below fill Atoms by
    // position, so they must keep the order of its members.
    auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    return Atoms{atom("XdndAware"),     atom("XdndEnter"),      atom("XdndPosition"), atom("XdndStatus"),
                 atom("XdndDrop"),      atom("XdndFinished"),   atom("XdndSelection"), atom("XdndActionCopy"),
                 atom("text/uri-list"), atom("XdndTypeList")};
}

bool IsAware(Display* display, Window window, Atom aware)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // A missing property also returns Success, with a count of 0, so the count decides. Only
    // presence is tested; the version stored there is not compared.
    if (XGetWindowProperty(display, window, aware, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success)
        return false;
    bool found = data && count > 0;
    if (data)
        XFree(data);
    return found;
}

// The XDND-aware window under the point, searched from the top-level down.
Window FindTarget(Display* display, Window root, int x, int y, const Atoms& atoms)
{
    Window from = root;
    int fromX = x, fromY = y;
    for (int depth = 0; depth < 16; ++depth) {
        Window child = None;
        int childX, childY;
        // x and y stay root coordinates on every pass; only the window searched changes. The call
        // names the child of "from" that holds the point, so the walk goes one level down each
        // time and the outermost aware window wins.
        if (!XTranslateCoordinates(display, root, from, x, y, &childX, &childY, &child) || child == None)
            return None;
        if (IsAware(display, child, atoms.aware))
            return child;
        from = child;
        fromX = childX;
        fromY = childY;
    }
    (void)fromX;
    (void)fromY;
    return None;
}

void Send(Display* display, Window target, Atom type, const long (&data)[5])
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    // With an empty event mask the server delivers the event to the client that created the target
    // window.
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

std::string FileUri(const char* path)
{
    std::string uri = "file://";
    for (const char* p = path; *p; ++p) {
        // A plain char may be negative for bytes above 127, which isalnum does not allow and
        // "%02X" would print with more than two digits.
        unsigned char c = static_cast<unsigned char>(*p);
        if (std::isalnum(c) || std::strchr("/-_.~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "\r\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vemora-xdnd-drop X Y FILE\n");
        return 2;
    }
    int x = std::atoi(argv[1]);
    int y = std::atoi(argv[2]);
    // Resolves a relative path and fails for a file that does not exist. The result is allocated
    // with malloc, hence the free once the URI is built.
    char* absolute = realpath(argv[3], nullptr);
    if (!absolute) {
        std::fprintf(stderr, "vemora-xdnd-drop: no file %s\n", argv[3]);
        return 2;
    }
    std::string uri = FileUri(absolute);
    std::free(absolute);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "vemora-xdnd-drop: no display\n");
        return 1;
    }
    Atoms atoms = InternAtoms(display);
    Window root = DefaultRootWindow(display);
    Window target = FindTarget(display, root, x, y, atoms);
    if (target == None) {
        std::fprintf(stderr, "vemora-xdnd-drop: no window that takes drops at %d,%d\n", x, y);
        return 1;
    }
    // Never mapped: it only gives the target a window to answer to and an owner for the selection.
    Window source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XChangeProperty(display, source, atoms.aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&kVersion), 1);
    // Must come before the enter message, because the target may ask for the selection as soon as
    // it gets that.
    XSetSelectionOwner(display, atoms.selection, source, CurrentTime);

    // The second value is 5 << 24 = 0x05000000. Its low bit stays clear, which says that the types
    // offered, at most three, are all in the message itself.
    long enter[5] = {long(source), kVersion << 24, long(atoms.uriList), 0, 0};
    Send(display, target, atoms.enter, enter);
    // The point is packed as x in the high 16 bits and y in the low 16: 300,200 gives 0x012C00C8.
    long position[5] = {long(source), 0, (long(x) << 16) | long(y), CurrentTime, long(atoms.actionCopy)};
    Send(display, target, atoms.position, position);

    bool dropped = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // XNextEvent blocks on an empty queue and would ignore the deadline, so the queue is
        // polled every 10 ms.
        if (!XPending(display)) {
            struct timespec pause = {0, 10 * 1000 * 1000};
            nanosleep(&pause, nullptr);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            // The target asks for the file list, as Wine does already on entering.
            XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent reply = {};
            reply.xselection.type = SelectionNotify;
            reply.xselection.display = display;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            // None tells the requestor that the conversion was refused. It stays so for targets
            // other than the URI list, which still get a reply.
            reply.xselection.property = None;
            if (request.target == atoms.uriList) {
                // A requestor may leave the property out; by convention the target atom then names
                // it.
                Atom property = request.property != None ? request.property : request.target;
                // The data must be in place before the notify event goes out, since that event
                // tells the requestor to read it.
                XChangeProperty(display, request.requestor, property, atoms.uriList, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uri.data()), int(uri.size()));
                reply.xselection.property = property;
            }
            XSendEvent(display, request.requestor, False, NoEventMask, &reply);
            XFlush(display);
        } else if (event.type == ClientMessage && event.xclient.message_type == atoms.status && !dropped) {
            // Bit 0 says whether the target would take the drop here. Once the drop is sent, later
            // status messages are passed over, so it is sent only once.
            if (!(event.xclient.data.l[1] & 1)) {
                std::fprintf(stderr, "vemora-xdnd-drop: the window refuses the drop\n");
                return 1;
            }
            long drop[5] = {long(source), 0, CurrentTime, 0, 0};
            Send(display, target, atoms.drop, drop);
            dropped = true;
        } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
            XCloseDisplay(display);
            return 0;
        }
    }
    // The word in brackets tells which answer was missing: "no status" before the drop was sent,
    // "dropped" after it.
    std::fprintf(stderr, "vemora-xdnd-drop: no answer from the window (%s)\n", dropped ? "dropped" : "no status");
    return 1;
}
