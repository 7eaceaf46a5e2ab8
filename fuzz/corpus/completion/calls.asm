    OCall esi::Point.Move, 1, 2
    ICall p::IShape.Area
    ACall .Init
\z