/*
 * Opens the zone's outside links from one table of log name, address and mail flag. The named
 * methods pick a fixed row, Links hands out the whole table, and Open does the work: it logs, then
 * passes the address on.
 */
#include "parental/WebLinksOpener.h"

#include "notify/LoggerFactory.h"
#include "shell/Common/Constants.h"

#include "platform/device/UrlOpener.h"

namespace Coloring1::Parental {

using Common::Constants;

namespace {
// The methods below refer to rows by number, so inserting or moving a row here means changing them
// too. Rows point at the settings instead of copying them; an address is read when its link is
// opened.
const WebLinksOpener::Link LINKS[] = {
    {Constants::readOurBlogLog, &Constants::readOnlyBlogs},
    {Constants::faqLog, &Constants::FAQ},
    {Constants::privacyAndPolicyLog, &Constants::privacyAndPolicy},
    {Constants::termsAndConditionLog, &Constants::termsAndCondition},
    {Constants::contactUsLog, &Constants::contactUsMail, true},
    {Constants::youtubeLog, &Constants::youtubeLink},
    {Constants::facebookLog, &Constants::facebookLink},
    {Constants::instagramLog, &Constants::instagramLink},
};
} // namespace

const WebLinksOpener::Link* WebLinksOpener::Links(std::size_t& count) {
    count = std::size(LINKS);
    return LINKS;
}

void WebLinksOpener::Open(const Link& link) {
    Corvelle::Utils::LogUtils::LoggerFactory::GetInstance().Log(Constants::parentalZone, link.logName);
    const std::string& address = *link.address;
    // An unset mail address gets no "mailto:" in front, so UrlOpener receives it empty, just as
    // for the other links.
    Platform::UrlOpener::Open(link.mail && !address.empty() ? "mailto:" + address : address, link.logName);
}

void WebLinksOpener::OpenReadOurBlog() {
    Open(LINKS[0]);
}
void WebLinksOpener::OpenFAQ() {
    Open(LINKS[1]);
}
void WebLinksOpener::OpenPrivacyPolicy() {
    Open(LINKS[2]);
}
void WebLinksOpener::OpenTermsAndCondition() {
    Open(LINKS[3]);
}
void WebLinksOpener::OpenMailContact() {
    Open(LINKS[4]);
}
void WebLinksOpener::OpenYoutube() {
    Open(LINKS[5]);
}
void WebLinksOpener::OpenFacebook() {
    Open(LINKS[6]);
}
void WebLinksOpener::OpenInstagram() {
    Open(LINKS[7]);
}

} // namespace Coloring1::Parental
