#pragma once

/* How a window declares its controls: once, in a table. One line per control, in creation
   order, gives its class, its name and the events the window handles for it (up to five). From
   that line come the accessor, the name the control is registered under, the Name record of its
   stored description and each binding to the handler named <control>_<event>; a name misspelt
   anywhere else does not compile. For a window Settings with a tab panel and a label:

    #define SETTINGS_CONTROLS(CONTROL) CONTROL(TabPanel, TabPanel1, Open) CONTROL(Label, Label1)
    WINDOW_CONTROL_ACCESSORS(SETTINGS_CONTROLS)    // in class Settings; then TabPanel1_Open
    namespace writers { constexpr void Label1(DescriptionWriter& d, std::string_view name) {
        label(d, {.name = name, .text = "Your Destination Folder is:"}); } }  // and TabPanel1
    namespace SettingsLayout { CONTROL_DESCRIPTIONS_STORED(SETTINGS_CONTROLS, writers) }
    void Settings::CreateControls() { WINDOW_CREATE_CONTROLS(SETTINGS_CONTROLS, SettingsLayout); }

   The window's header includes the headers of its controls' classes (the accessors are inline)
   and declares the handlers by name (void TabPanel1_Open(TabPanel& me)). The writers are in
   common/ControlDescriptions.h; the layout header declares the stored descriptions with
   CONTROL_DESCRIPTIONS_DECLARED(SETTINGS_CONTROLS) inside its namespace. Each control is
   created, registered, described and only then bound, before the next one is created, so no
   handler runs for the values its description sets. A step between a control's registration and
   its description is a specialisation of BeforeDescription for the control's accessor (below). */

#include "platform/core/Event.h"
#include "platform/core/LayoutDescription.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace testing_seam {
// Called with the handler's name ("Listbox1_Change") each time a bound event is about to run
// one of a window's handlers; returning false keeps the handler from running, and the event then
// returns its type's default value. nullptr: nobody listens and every handler runs.
using HandlerInterceptor = std::function<bool(std::string_view handlerName)>;
void setHandlerInterceptor(HandlerInterceptor interceptor);
} // namespace testing_seam

namespace window_controls {

bool handlerMayRun(std::string_view handlerName);

// Creates the control, registers it, and looks it up by name again, verifying its class.
template <class C> C& create(Window& window, const char* name) {
    window.AddControl(name, std::make_unique<C>());
    return window.ControlAs<C>(name);
}

// Runs between a control's registration and its description; nothing unless specialised:
//   template <> struct window_controls::BeforeDescription<&ostrel::Canvas2> {
//       static void run(ostrel&, Canvas& canvas) { ... }
//   };
template <auto Accessor> struct BeforeDescription {
    template <class W, class C> static void run(W&, C&) {}
};

// Binds one event of a control to one of the window's handlers. The handler may take the control
// as its own class where the event hands over a base: the control was verified when created.
template <class W, class R, class... Args, class... HandlerArgs>
void bind(W& window, Event<R(Args...)>& event, std::string_view handlerName,
          R (W::*handler)(HandlerArgs...)) {
    const std::weak_ptr<Window> weak = window.weak_from_this();
    const bool shared = !weak.expired();
    event.bind([&window, weak, shared, handlerName, handler](Args... args) -> R {
        // A handler may close its own window, and the window's last owner may let go meanwhile
        // (a socket's event, a wait inside the handler); the window lives until it returns.
        const std::shared_ptr<Window> keepAlive = weak.lock();
        if ((shared && !keepAlive) || !handlerMayRun(handlerName)) {
            return R();
        }
        return (window.*handler)(static_cast<HandlerArgs>(std::forward<Args>(args))...);
    });
}

} // namespace window_controls

// Inside the window class: the accessor of every control of the table, which looks the control
// up by name and verifies its class.
#define WINDOW_CONTROL_ACCESSORS(TABLE) TABLE(WINDOW_CONTROLS_DETAIL_ACCESSOR)

// Inside the window's CreateControls: builds the controls of the table in its order, each from
// the stored description of its name in the namespace `layout`.
#define WINDOW_CREATE_CONTROLS(TABLE, layout)                                                      \
    do {                                                                                           \
        namespace window_layout = layout;                                                          \
        using window_class = std::remove_cvref_t<decltype(*this)>;                                 \
        TABLE(WINDOW_CONTROLS_DETAIL_CREATE)                                                       \
    } while (false)

#define WINDOW_CONTROLS_DETAIL_ACCESSOR(Class, name, ...)                                          \
    Class& name() const {                                                                          \
        return ControlAs<Class>(#name);                                                            \
    }

#define WINDOW_CONTROLS_DETAIL_CREATE(Class, name, ...)                                            \
    {                                                                                              \
        Class& control = window_controls::create<Class>(*this, #name);                             \
        window_controls::BeforeDescription<&window_class::name>::run(*this, control);              \
        SetProperties(control, window_layout::name);                                               \
        WINDOW_CONTROLS_DETAIL_EACH(WINDOW_CONTROLS_DETAIL_BIND, name, __VA_ARGS__)                \
    }

#define WINDOW_CONTROLS_DETAIL_BIND(name, event)                                                   \
    window_controls::bind(*this, control.event, #name "_" #event, &window_class::name##_##event);

// Up to five events per control.
#define WINDOW_CONTROLS_DETAIL_EACH(M, name, ...)                                                  \
    __VA_OPT__(WINDOW_CONTROLS_DETAIL_PICK(                                                        \
        __VA_ARGS__, WINDOW_CONTROLS_DETAIL_EACH5, WINDOW_CONTROLS_DETAIL_EACH4,                   \
        WINDOW_CONTROLS_DETAIL_EACH3, WINDOW_CONTROLS_DETAIL_EACH2,                                \
        WINDOW_CONTROLS_DETAIL_EACH1, )(M, name, __VA_ARGS__))
#define WINDOW_CONTROLS_DETAIL_PICK(e1, e2, e3, e4, e5, chosen, ...) chosen
#define WINDOW_CONTROLS_DETAIL_EACH1(M, n, a) M(n, a)
#define WINDOW_CONTROLS_DETAIL_EACH2(M, n, a, b) M(n, a) M(n, b)
#define WINDOW_CONTROLS_DETAIL_EACH3(M, n, a, b, c) M(n, a) M(n, b) M(n, c)
#define WINDOW_CONTROLS_DETAIL_EACH4(M, n, a, b, c, e) M(n, a) M(n, b) M(n, c) M(n, e)
#define WINDOW_CONTROLS_DETAIL_EACH5(M, n, a, b, c, e, f) M(n, a) M(n, b) M(n, c) M(n, e) M(n, f)
