/*
 * Keeps one process-wide handler interceptor that tests may replace; handlerMayRun lets every
 * handler run while it is empty, and otherwise asks it by name.
 */
#include "platform/ui/WindowControls.h"

#include <utility>

namespace {
testing_seam::HandlerInterceptor& handlerInterceptor() {
    static testing_seam::HandlerInterceptor interceptor;
    return interceptor;
}
} // namespace

void testing_seam::setHandlerInterceptor(HandlerInterceptor interceptor) {
    handlerInterceptor() = std::move(interceptor);
}

bool window_controls::handlerMayRun(std::string_view handlerName) {
    const auto& interceptor = handlerInterceptor();
    return !interceptor || interceptor(handlerName);
}
