/*
 * Shows web pages in a tab by hosting the system's browser control in a plain child window, with
 * the address on a line below the page. Nothing but that window exists until the first navigate
 * call, which creates the contents. If the control or its HTML engine cannot be created, a link
 * and a button take its place and pass the address to the open_outside callback. Size changes
 * reach the window procedure, which lays out the children and tells the control its new rectangle.
 * The control and its site hold references to each other, so close must run before the site is
 * released.
 */
#include "startcenter/win32/browser_tab.h"

#include <commctrl.h>
#include <exdisp.h>
#include <ole2.h>

#include "paneltools/windows_shell.h"
#include "startcenter/win32/controls.h"
#include "startcenter/win32/window_class.h"

namespace talvorn::startcenter {

using panelswitch::to_wide;

namespace {

constexpr wchar_t kClass[] = L"TalvornBrowserTab";
constexpr int kAddressLineHeight = 20;
// The system's HTML document, the engine behind the browser control (not in MinGW's uuid library).
constexpr CLSID kHtmlDocument = {0x25336920, 0x03F9, 0x11CF, {0x8F, 0xD0, 0x00, 0xAA, 0x00, 0x68, 0x6F, 0x13}};

}  // namespace

// The control's container: one object that is its client site, its in-place site and its frame.
// The control asks for no more than these to draw itself in the tab's window.
struct BrowserTab::Site final : IOleClientSite, IOleInPlaceSite, IOleInPlaceFrame {
  explicit Site(HWND window) : window(window) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    // Each base has its own table of functions, so the pointer must be cast to the interface asked
    // for. IUnknown is always answered through the same base, because COM compares that pointer to
    // tell whether two interfaces belong to one object.
    if (id == IID_IUnknown || id == IID_IOleClientSite)
      *out = static_cast<IOleClientSite*>(this);
    else if (id == IID_IOleWindow || id == IID_IOleInPlaceSite)
      *out = static_cast<IOleInPlaceSite*>(this);
    else if (id == IID_IOleInPlaceUIWindow || id == IID_IOleInPlaceFrame)
      *out = static_cast<IOleInPlaceFrame*>(this);
    else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    // The caller receives a reference of its own and must release it; the failure branch returns
    // before this and adds none.
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references);
    // The object frees itself with the last reference, so no member may be used after this line;
    // the count to return was copied beforehand.
    if (left == 0) delete this;
    return ULONG(left);
  }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  // There is no container object to offer. The out pointer is still cleared, as COM expects of a
  // failed call.
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
    *out = window;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  // The control asks for this while it is being activated. The site serves as its own frame, and a
  // null document window tells the control that frame and document are the same window.
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                             LPRECT position, LPRECT clip,
                                             LPOLEINPLACEFRAMEINFO info) override {
    *frame = this;
    // The frame pointer handed out counts as a reference, which the control releases later.
    AddRef();
    *document = nullptr;
    *position = *clip = area;
    info->fMDIApp = FALSE;
    // The frame window is the top-level window around the tab, not the tab's own window.
    info->hwndFrame = GetAncestor(window, GA_ROOT);
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  // The control only proposes a rectangle here; it takes effect when the container answers with
  // SetObjectRects, which resize does.
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT rect) override {
    resize(*rect);
    return S_OK;
  }

  // IOleInPlaceUIWindow
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }

  // IOleInPlaceFrame
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE says that the key was not used as a shortcut here, so the control goes on handling it.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  // Creates the control in place. False when it or the HTML engine behind it is not there.
  bool embed() {
    // The control itself can exist while the engine that draws pages does not: ask for both.
    IUnknown* engine = nullptr;
    if (FAILED(CoCreateInstance(kHtmlDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&engine))))
      return false;
    // Whether the engine can be created was the whole question, so the test object goes at once.
    engine->Release();
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(&object))))
      return false;
    // The order matters: the control must know its site before it is activated, because during
    // DoVerb it calls back into this object for the window and the rectangle. The browser
    // interface is fetched last and is what navigate uses.
    if (FAILED(object->SetClientSite(this)) ||
        FAILED(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, window, &area)) ||
        FAILED(object->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser)))) {
      // Undoes whatever was reached and leaves both pointers null, so the caller only has to
      // release the site.
      close();
      return false;
    }
    // Script errors of a news page are the page's business: no message boxes over the Start Center.
    browser->put_Silent(VARIANT_TRUE);
    return true;
  }

  // The rectangle is stored even while there is no control yet; embed and GetWindowContext then
  // start from it.
  void resize(const RECT& rect) {
    area = rect;
    IOleInPlaceObject* in_place = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(IID_IOleInPlaceObject,
                                                   reinterpret_cast<void**>(&in_place)))) {
      in_place->SetObjectRects(&area, &area);
      in_place->Release();
    }
  }

  void navigate(const std::wstring& address) {
    if (!browser) return;
    // Navigate takes a BSTR, which carries its length in front of the text, so an ordinary wide
    // string will not do. The caller keeps ownership and frees it after the call. The empty
    // variants stand for the optional arguments left out.
    BSTR url = SysAllocString(address.c_str());
    VARIANT empty;
    VariantInit(&empty);
    browser->Navigate(url, &empty, &empty, &empty, &empty);
    SysFreeString(url);
  }

  // Breaks the circle of references: the site holds the control and the control holds the site.
  // SetClientSite(nullptr) makes the control let go of the site before it is released itself. Both
  // pointers end up null, so a second call does nothing.
  void close() {
    if (browser) browser->Release();
    browser = nullptr;
    if (object) {
      object->Close(OLECLOSE_NOSAVE);
      object->SetClientSite(nullptr);
      object->Release();
    }
    object = nullptr;
  }

  // Starts at 1 for the creator; BrowserTab gives that reference back with Release and never
  // deletes the site directly.
  LONG references = 1;
  HWND window;
  RECT area{};
  IOleObject* object = nullptr;
  IWebBrowser2* browser = nullptr;
};

// The window starts hidden and without size, so place and show have to follow. Passing this as the
// last argument lets the window procedure find the object from WM_NCCREATE on.
BrowserTab::BrowserTab(HWND parent, std::function<void(const std::string&)> open_outside)
    : open_outside_(std::move(open_outside)) {
  register_window_class(kClass, procedure);
  host_ = CreateWindowExW(0, kClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                          reinterpret_cast<HMENU>(browserPage), GetModuleHandleW(nullptr), this);
}

BrowserTab::~BrowserTab() {
  if (site_) {
    // Closing comes first so that the control drops its references; the Release after it gives up
    // the tab's own.
    site_->close();
    site_->Release();
  }
}

void BrowserTab::create_contents() {
  created_ = true;
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(GetParent(host_), WM_GETFONT, 0, 0));
  address_line_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_PATHELLIPSIS,
                                  0, 0, 0, 0, host_, reinterpret_cast<HMENU>(browserAddress),
                                  GetModuleHandleW(nullptr), nullptr);
  SendMessageW(address_line_, WM_SETFONT, WPARAM(font), FALSE);
  site_ = new Site(host_);
  // Gives the site its rectangle before embed, which activates the control in that area.
  layout();
  if (!site_->embed()) {
    // embed has already closed what it opened, so only the creator's reference is left to give
    // back. A null site_ is what later tells navigate and layout to use the link instead.
    site_->Release();
    site_ = nullptr;
    link_ = CreateWindowExW(0, WC_LINK, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, host_,
                            reinterpret_cast<HMENU>(browserLink), GetModuleHandleW(nullptr), nullptr);
    open_button_ = CreateWindowExW(0, L"BUTTON", L"Open in web browser",
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
                                   host_, reinterpret_cast<HMENU>(btnOpenInBrowser),
                                   GetModuleHandleW(nullptr), nullptr);
    SendMessageW(link_, WM_SETFONT, WPARAM(font), FALSE);
    SendMessageW(open_button_, WM_SETFONT, WPARAM(font), FALSE);
    // The link and the button did not exist at the first layout and were created without size, so
    // they need a second one to become visible.
    layout();
  }
}

// Creates the contents at the first call, so a tab that is never opened costs no browser control.
// The address is kept because the link and the button open it later.
void BrowserTab::navigate(const std::string& address) {
  if (!created_) create_contents();
  address_ = address;
  const std::wstring wide = to_wide(address);
  SetWindowTextW(address_line_, wide.c_str());
  if (site_) {
    site_->navigate(wide);
  } else {
    // The link shows the address as text; markup characters in it are not taken as markup.
    std::wstring escaped;
    // A query such as ?a=1&b=2 becomes ?a=1&amp;b=2, which the link control shows as the original
    // text.
    for (wchar_t c : wide) {
      if (c == L'<') escaped += L"&lt;";
      else if (c == L'>') escaped += L"&gt;";
      else if (c == L'&') escaped += L"&amp;";
      else if (c == L'"') escaped += L"&quot;";
      else escaped += c;
    }
    const std::wstring markup = L"<a>" + escaped + L"</a>";
    SetWindowTextW(link_, markup.c_str());
  }
}

// Moving the window to a new size sends WM_SIZE, which brings the contents into line through
// layout. With clipping, an 800 by 600 area shows only 2,2 to 798,598; a null region shows the
// whole window again. Windows owns the region once it is set, so it is not deleted here.
void BrowserTab::place(const RECT& area, bool clip_border) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  MoveWindow(host_, area.left, area.top, width, height, TRUE);
  // The control's own border is cut off: the window shows only its rectangle inset by 2 pixels.
  SetWindowRgn(host_, clip_border ? CreateRectRgn(2, 2, width - 2, height - 2) : nullptr, TRUE);
}

void BrowserTab::show(bool visible) { ShowWindow(host_, visible ? SW_SHOW : SW_HIDE); }

// The page gets the height above the address line: of 400 pixels it takes 380, and the line sits
// at 383, 16 high. Below 20 pixels the page height stays at 0 instead of going negative. The
// children are checked one by one because this also runs before they exist.
void BrowserTab::layout() {
  RECT client;
  GetClientRect(host_, &client);
  const int width = client.right, height = client.bottom;
  const int page_height = height - kAddressLineHeight > 0 ? height - kAddressLineHeight : 0;
  if (address_line_) MoveWindow(address_line_, 6, page_height + 3, width - 12, kAddressLineHeight - 4, TRUE);
  if (site_) site_->resize(RECT{0, 0, width, page_height});
  if (link_) MoveWindow(link_, 20, 24, width - 40, 20, TRUE);
  if (open_button_) MoveWindow(open_button_, 20, 52, 160, 26, TRUE);
}

LRESULT CALLBACK BrowserTab::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
  }
  // Messages that arrive before WM_NCCREATE find no object here and go to the default handling.
  auto* tab = reinterpret_cast<BrowserTab*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (tab) {
    switch (message) {
      case WM_SIZE:
        tab->layout();
        return 0;
      case WM_COMMAND:
        if (LOWORD(w) == btnOpenInBrowser && HIWORD(w) == BN_CLICKED) {
          tab->open_outside_(tab->address_);
          return 0;
        }
        break;
      case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(l);
        // A mouse click and the Enter key arrive as different codes and both count as opening the
        // link.
        if (header->idFrom == browserLink && (header->code == NM_CLICK || header->code == NM_RETURN)) {
          tab->open_outside_(tab->address_);
          return 0;
        }
        break;
      }
      case WM_CTLCOLORSTATIC:
        // Gives the address line a white background. A stock brush belongs to the system and is
        // not deleted.
        return LRESULT(GetStockObject(WHITE_BRUSH));
    }
  }
  return DefWindowProcW(window, message, w, l);
}

// Registers the program by name for the browser control's document mode. The key lies under the
// current user, so no administrator rights are needed, and RegCreateKeyExW opens it if it is
// already there. The name must be that of the running executable, since the control looks its mode
// up by it.
void select_current_document_mode(const std::wstring& program_name) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER,
                      L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION", 0,
                      nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;  // the browser then keeps its old mode; nothing else depends on it
  const DWORD mode = kCurrentDocumentMode;
  RegSetValueExW(key, program_name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&mode), sizeof mode);
  RegCloseKey(key);
}

}  // namespace talvorn::startcenter
