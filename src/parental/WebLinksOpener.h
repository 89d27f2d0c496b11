#pragma once
// WebLinksOpener: the zone's help, legal and social links. Each logs "Parental-Zone." + its name, then
// opens its address (a setting; an unset one opens nothing, and the zone does not show its button).

#include "platform/core/Component.h"

#include <string>

namespace Coloring1::Parental {

class WebLinksOpener : public Platform::Component {
public:
    struct Link {
        const char* logName;
        const std::string* address; // a setting of Common::Constants
        bool mail = false;          // opened as "mailto:" + address
    };
    // Every link, in the order the zone shows them.
    static const Link* Links(std::size_t& count);

    void OpenReadOurBlog();
    void OpenFAQ();
    void OpenPrivacyPolicy();
    void OpenTermsAndCondition();
    void OpenMailContact();
    void OpenYoutube();
    void OpenFacebook();
    void OpenInstagram();

    static void Open(const Link& link);
};

} // namespace Coloring1::Parental
