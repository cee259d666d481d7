#pragma once
// Opening a web page in the player's browser. Only http and https addresses are opened; any
// other (a local file, another program's scheme, an address with spaces or control characters)
// is refused with a log line.
#include <string>
#include <string_view>

namespace ek {

// An http:// or https:// address with a host, and nothing in it a program could take as more
// than one address.
bool IsWebAddress(std::string_view url);

class IUrlOpener {
  public:
    virtual ~IUrlOpener() = default;
    // False (logged) when the address is refused or could not be handed on.
    virtual bool Open(const std::string& url) = 0;
};

// The desktop's: xdg-open, started with the address as its one argument, never through a
// shell, and not waited for on the game thread (a browser may stay in the foreground).
class XdgUrlOpener : public IUrlOpener {
  public:
    bool Open(const std::string& url) override;
};

}  // namespace ek
