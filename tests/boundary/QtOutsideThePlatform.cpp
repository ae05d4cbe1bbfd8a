// Compiled with what the application's own libraries get from the platform layer. It must not
// compile: only src/platform may talk to Qt (see the qt_stays_in_the_platform test).
#include <QString>

QString toolkitText() {
    return QString();
}
