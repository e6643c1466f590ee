#pragma once

namespace eng {

class Node;

// Decodes the picture of one shown sprite under root that has not been drawn yet (one hidden
// under a loading picture, say). False when every shown sprite's picture is ready.
bool prepare_next_picture(Node& root);

}  // namespace eng
