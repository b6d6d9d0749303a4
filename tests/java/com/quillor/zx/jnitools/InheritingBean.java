package com.quillor.zx.jnitools;

/** Declares nothing: every accessor must find Bean's inherited methods. */
public class InheritingBean extends Bean {}
