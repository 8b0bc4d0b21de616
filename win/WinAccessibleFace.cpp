/*
 * Makes the window's face readable to screen readers through MSAA. AnswerGetObject answers a
 * request for the client object with a new FaceObject, which turns IAccessible calls into calls on
 * AccessibleFace and converts child numbers, texts, roles and coordinates on the way. A FaceObject
 * lives as long as its COM references, which can be longer than the face, so it reaches the face
 * through a link and answers CO_E_OBJNOTCONNECTED when the link gives null. WinAccessibleFace also
 * listens to the manager and announces display, radix and cover changes as WinEvents, after which
 * a reader can ask again.
 */
#include "win/WinAccessibleFace.h"

#include <oleacc.h>

#include <string>

#include "core/Exception.h"
#include "ui/AccessibleFace.h"
#include "ui/MainUIHost.h"
#include "ui/MainUIManager.h"

namespace {

// MSAA numbers the children from 1; 0 is the object itself.
long ChildID(int child)
{
    // Check does the reverse: index 0 becomes ID 1 here, and ID 1 becomes index 0 there.
    return child + 1;
}

// The model's texts are UTF-8; the window's title is in the ANSI code page.
BSTR ToBSTR(const std::string& text, UINT codePage = CP_UTF8)
{
    // The first call only measures. With an explicit size no terminator is counted, and
    // SysAllocStringLen adds its own, so "abc" needs length 3. Empty text gives length 0 and an
    // empty, non-null BSTR.
    int length = MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
    BSTR result = SysAllocStringLen(nullptr, UINT(length));
    if (result && length > 0)
        MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), result, length);
    return result;
}

// A string answer: S_FALSE for no text, E_OUTOFMEMORY when it cannot be held.
HRESULT AnswerText(const std::string& text, BSTR* out, UINT codePage = CP_UTF8)
{
    if (text.empty())
        return S_FALSE;
    *out = ToBSTR(text, codePage);
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Roles and states go out through this too, since they are VT_I4 values like the child IDs.
void SetChild(VARIANT* out, long id)
{
    out->vt = VT_I4;
    out->lVal = id;
}

// One COM object answers for the face and its children. A method that takes a child clears its
// outputs first, then calls Check, and only after that uses link.Get() without a null test; a new
// method has to keep this order.
class FaceObject : public IAccessible {
public:
    // The count starts at 1 for the creator, which has to call Release once.
    FaceObject(HWND window, const AccessibleFaceLink& link, MainUIHost& host)
        : references(1), window(window), link(link), host(host)
    {
    }
    virtual ~FaceObject() {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        if (!out)
            return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three, and IUnknown has the same address at each request, as COM requires.
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) || IsEqualIID(id, IID_IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG left = InterlockedDecrement(&references);
        if (left == 0)
            delete this;
        // The member is gone after the delete, so the local copy is returned.
        return ULONG(left);
    }

    // IDispatch: readers call IAccessible directly; late binding is not offered.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        if (!parent)
            return E_POINTER;
        *parent = nullptr;
        if (!link.Get())
            return CO_E_OBJNOTCONNECTED;
        // The parent is the system's own object for the window as a whole, of which this one is
        // the client area.
        return AccessibleObjectFromWindow(window, DWORD(OBJID_WINDOW), IID_IDispatch,
                                          reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        AccessibleFace* face = link.Get();
        if (!face)
            return CO_E_OBJNOTCONNECTED;
        *count = face->GetChildCount();
        return S_OK;
    }
    // The children are simple elements of this object, not objects of their own.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        int index;
        HRESULT checked = Check(child, index);
        // S_FALSE with a null object tells the reader to keep asking this object with the child
        // ID.
        return FAILED(checked) ? checked : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (!name)
            return E_POINTER;
        *name = nullptr;
        int index;
        HRESULT checked = Check(child, index);
        if (FAILED(checked))
            return checked;
        if (index == AccessibleFace::kSelf) {
            char title[256] = "";
            GetWindowTextA(window, title, sizeof title);
            return AnswerText(title, name, CP_ACP);
        }
        return AnswerText(link.Get()->GetName(index), name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        if (!value)
            return E_POINTER;
        *value = nullptr;
        int index;
        HRESULT checked = Check(child, index);
        if (FAILED(checked))
            return checked;
        std::string text;
        // A missing value is answered as an unsupported property, but a value that is empty
        // succeeds with an empty string, unlike in AnswerText.
        if (index == AccessibleFace::kSelf || !link.Get()->GetValue(index, text))
            return DISP_E_MEMBERNOTFOUND;
        *value = ToBSTR(text);
        return *value ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override { return NoText(child, out); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!role)
            return E_POINTER;
        VariantInit(role);
        int index;
        HRESULT checked = Check(child, index);
        if (FAILED(checked))
            return checked;
        // The client role is for the face itself and for a child whose GetRole fails.
        long value = ROLE_SYSTEM_CLIENT;
        AccessibleFace::Role faceRole;
        if (index != AccessibleFace::kSelf && link.Get()->GetRole(index, faceRole)) {
            // Indexed by the face's role value, so the order here must follow
            // AccessibleFace::Role.
            static const long roles[] = {ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_RADIOBUTTON, ROLE_SYSTEM_STATICTEXT};
            value = roles[faceRole];
        }
        SetChild(role, value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!state)
            return E_POINTER;
        VariantInit(state);
        int index;
        HRESULT checked = Check(child, index);
        if (FAILED(checked))
            return checked;
        long value = 0;
        if (index == AccessibleFace::kSelf) {
            value = STATE_SYSTEM_FOCUSABLE;
            if (GetFocus() == window)
                value |= STATE_SYSTEM_FOCUSED;
            if (!IsWindowVisible(window))
                value |= STATE_SYSTEM_INVISIBLE;
        } else {
            AccessibleFace& face = *link.Get();
            int flags = face.GetState(index);
            // The flags are independent and add up: a child both hot and pressed gets
            // STATE_SYSTEM_HOTTRACKED and STATE_SYSTEM_PRESSED.
            if (flags & AccessibleFace::StateUnavailable)
                value |= STATE_SYSTEM_UNAVAILABLE;
            if (flags & AccessibleFace::StateHot)
                value |= STATE_SYSTEM_HOTTRACKED;
            if (flags & AccessibleFace::StatePressed)
                value |= STATE_SYSTEM_PRESSED;
            if (flags & AccessibleFace::StateChecked)
                value |= STATE_SYSTEM_CHECKED;
            // The display shows a value that a reader cannot set: put_accValue is not implemented.
            if (index == face.GetDisplayChild())
                value |= STATE_SYSTEM_READONLY;
        }
        SetChild(state, value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override { return NoText(child, out); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        // Both outputs are optional here, so a null pointer is skipped instead of answered with
        // E_POINTER.
        if (file)
            *file = nullptr;
        if (topic)
            *topic = 0;
        int index;
        HRESULT checked = Check(child, index);
        return FAILED(checked) ? checked : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override { return NoText(child, out); }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!focus)
            return E_POINTER;
        VariantInit(focus);
        if (!link.Get())
            return CO_E_OBJNOTCONNECTED;
        // The buttons never take the keyboard focus: the window itself has it.
        if (GetFocus() != window)
            return S_FALSE;
        SetChild(focus, CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        if (!selection)
            return E_POINTER;
        VariantInit(selection);
        return link.Get() ? S_FALSE : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        if (!action)
            return E_POINTER;
        *action = nullptr;
        int index;
        HRESULT checked = Check(child, index);
        if (FAILED(checked))
            return checked;
        return index == AccessibleFace::kSelf ? S_FALSE : AnswerText(link.Get()->GetDefaultActionName(index), action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT child) override
    {
        int index;
        HRESULT checked = Check(child, index);
        // The child is checked first, so that a bad ID or a face that is gone is told apart from
        // selection not being supported.
        return FAILED(checked) ? checked : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        if (!left || !top || !width || !height)
            return E_POINTER;
        *left = *top = *width = *height = 0;
        int index;
        HRESULT checked = Check(child, index);
        if (FAILED(checked))
            return checked;
        RECT rect = {0, 0, 0, 0};
        if (index == AccessibleFace::kSelf) {
            GetWindowRect(window, &rect);
        } else {
            SurfaceRect part;
            // The four outputs stay zero when the face gives no location for the child.
            if (!link.Get()->GetLocation(index, part))
                return S_FALSE;
            POINT origin = {0, 0};
            ClientToScreen(window, &origin);
            // The part includes its right and bottom pixels while a RECT excludes them, hence the
            // + 1: with the client origin at x 100, a part from 10 to 29 becomes 110 to 130, 20
            // pixels wide.
            rect = RECT{origin.x + part.left, origin.y + part.top, origin.x + part.right + 1,
                        origin.y + part.bottom + 1};
        }
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        if (!end)
            return E_POINTER;
        VariantInit(end);
        int index;
        HRESULT checked = Check(start, index);
        if (FAILED(checked))
            return checked;
        struct Way {
            LONG navigation;
            AccessibleFace::Direction direction;
        };
        // Translates MSAA's directions into the face's own; a direction not listed here falls out
        // of the loop below to E_INVALIDARG.
        static const Way ways[] = {
            {NAVDIR_NEXT, AccessibleFace::NextChild},    {NAVDIR_PREVIOUS, AccessibleFace::PreviousChild},
            {NAVDIR_FIRSTCHILD, AccessibleFace::FirstChild}, {NAVDIR_LASTCHILD, AccessibleFace::LastChild},
            {NAVDIR_UP, AccessibleFace::Up},             {NAVDIR_DOWN, AccessibleFace::Down},
            {NAVDIR_LEFT, AccessibleFace::Left},         {NAVDIR_RIGHT, AccessibleFace::Right},
        };
        for (const Way& way : ways) {
            if (way.navigation != direction)
                continue;
            int found = link.Get()->Navigate(index, way.direction);
            if (found < 0)
                return S_FALSE;
            SetChild(end, ChildID(found));
            return S_OK;
        }
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override
    {
        if (!hit)
            return E_POINTER;
        VariantInit(hit);
        AccessibleFace* face = link.Get();
        if (!face)
            return CO_E_OBJNOTCONNECTED;
        // MSAA passes screen coordinates, while the face works in the window's client coordinates.
        POINT point = {x, y};
        ScreenToClient(window, &point);
        int found = face->HitTest(SurfacePoint{int(point.x), int(point.y)});
        // kNone leaves hit empty and gives S_FALSE; kSelf is no child index, so it must not go
        // through ChildID.
        if (found == AccessibleFace::kNone)
            return S_FALSE;
        SetChild(hit, found == AccessibleFace::kSelf ? CHILDID_SELF : ChildID(found));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        int index;
        HRESULT checked = Check(child, index);
        if (FAILED(checked))
            return checked;
        if (index == AccessibleFace::kSelf)
            return DISP_E_MEMBERNOTFOUND;
        // A reader's call arrives through the message loop, outside every window
        // procedure, so a failure is shown here as a click's would be.
        try {
            return link.Get()->DoDefaultAction(index) ? S_OK : DISP_E_MEMBERNOTFOUND;
        } catch (Exception* e) {
            // The exception is reported here and the reader gets E_FAIL, since a COM call cannot
            // carry a C++ exception to its caller.
            host.ReportException(ExceptionHolder<>(e));
        }
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

    FaceObject(const FaceObject&) = delete;
    FaceObject& operator=(const FaceObject&) = delete;

private:
    // The child a VARIANT names: kSelf for CHILDID_SELF; fails for no child, a
    // face that is gone, or a VARIANT that is no number.
    HRESULT Check(const VARIANT& child, int& index) const
    {
        AccessibleFace* face = link.Get();
        if (!face)
            return CO_E_OBJNOTCONNECTED;
        if (child.vt != VT_I4)
            return E_INVALIDARG;
        if (child.lVal == CHILDID_SELF) {
            index = AccessibleFace::kSelf;
            return S_OK;
        }
        // With 20 children the IDs 1 to 20 pass and give the indexes 0 to 19, while 21 and -1 give
        // E_INVALIDARG.
        if (child.lVal < 1 || child.lVal > face->GetChildCount())
            return E_INVALIDARG;
        index = int(child.lVal) - 1;
        return S_OK;
    }
    // Answers a text property that the face does not offer: S_FALSE for a valid child, but Check's
    // error for a bad one.
    HRESULT NoText(const VARIANT& child, BSTR* out) const
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        int index;
        HRESULT checked = Check(child, index);
        return FAILED(checked) ? checked : S_FALSE;
    }

    LONG references;
    HWND window;
    AccessibleFaceLink link;
    // Borrowed, and used only to report a failed default action.
    MainUIHost& host;
};

}  // namespace

WinAccessibleFace::WinAccessibleFace(HWND window, MainUIManager& manager, UIMessageSource& texts, MainUIHost& host)
    : window(window), manager(manager), host(host), face(std::make_shared<AccessibleFace>(manager, texts))
{
    // Registered only once face exists, because the change notifications use it.
    manager.SetFaceChangeListener(this);
}

WinAccessibleFace::~WinAccessibleFace()
{
    // Keeps the manager from calling a destroyed listener; the manager is borrowed and has to
    // outlive this object.
    manager.SetFaceChangeListener(nullptr);
}

bool WinAccessibleFace::AnswerGetObject(WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // OBJID_CLIENT is the 32-bit value -4, and only the low 32 bits of lParam are compared, so it
    // matches whether or not they were sign-extended.
    if (LONG(lParam) != OBJID_CLIENT)
        return false;
    FaceObject* object = new FaceObject(window, AccessibleFaceLink(face), host);
    // The result is either a failure HRESULT or the value that the window procedure has to return
    // for WM_GETOBJECT.
    result = LresultFromObject(IID_IAccessible, wParam, object);
    // The answer holds its own reference when it holds one at all.
    object->Release();
    return SUCCEEDED(result);
}

void WinAccessibleFace::DisplayChanged()
{
    int display = face->GetDisplayChild();
    if (display < 0)
        return;
    // WinEvents take the 1-based child ID: a display at index 0 is announced as child 1.
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window, OBJID_CLIENT, ChildID(display));
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, ChildID(display));
}

void WinAccessibleFace::RadixChanged()
{
    for (int child = 0; child < face->GetChildCount(); ++child) {
        AccessibleFace::Role role;
        // The radix buttons change their check, the digits whether they can be pressed.
        int number = face->GetButtonNumber(child);
        bool digit = number >= 0 && number <= 15;
        // role is read only after GetRole has succeeded, so the order of this condition matters.
        if (face->GetRole(child, role) && (role == AccessibleFace::RoleRadioButton || digit))
            NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_CLIENT, ChildID(child));
    }
}

void WinAccessibleFace::CoverChanged()
{
    // A reorder event on the object itself tells readers that its children changed as a whole, so
    // that they read the list again.
    NotifyWinEvent(EVENT_OBJECT_REORDER, window, OBJID_CLIENT, CHILDID_SELF);
}
