// The developer's contact details that the translator invitation, the credits and the
// information text show in every language.
#pragma once

namespace Contato {

// Neutral placeholders; the published game puts the real address and site here.
inline constexpr char EMAIL[] = "contato@example.com";
inline constexpr char SITE[] = "www.example.com";

}  // namespace Contato
