package com.quillor.zx.jnitools;

import java.util.ArrayList;

/** A list whose add always throws. */
public class FullList extends ArrayList<Object> {
    private static final long serialVersionUID = 1L;

    @Override
    public boolean add(Object element) {
        throw new IllegalStateException("full");
    }
}
